#include "platform/core/TimeState.h"

#include <algorithm>

namespace sj {
namespace {

// The clock of the running engine. When none runs, an idle clock that never advances
// answers, so code that reads the time outside an engine does not crash.
TimeState* g_current = nullptr;

// Allows a tiny rounding slack so that 50 frames of 0.02 s make exactly 50 steps.
constexpr double kEpsilon = 1e-9;

}  // namespace

TimeState::TimeState() : previous_(g_current) { g_current = this; }

TimeState::~TimeState() {
    if (g_current == this) g_current = previous_;
}

TimeState& TimeState::current() {
    if (g_current) return *g_current;
    static TimeState idle;  // registers itself as current on first use
    return idle;
}

void TimeState::beginFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    unscaledDelta_ = realSeconds;
    unscaledTime_ += realSeconds;
    delta_ = std::min(realSeconds, kMaximumDeltaTime) * timeScale_;
    time_ += delta_;
    smoothDelta_ = frameCount_ == 0 ? delta_ : smoothDelta_ + (delta_ - smoothDelta_) * 0.2;
    ++frameCount_;
}

bool TimeState::fixedStepDue() const { return fixedTime_ + kFixedDeltaTime <= time_ + kEpsilon; }

void TimeState::enterFixedStep() {
    fixedTime_ += kFixedDeltaTime;
    inFixedStep_ = true;
}

void TimeState::leaveFixedStep() { inFixedStep_ = false; }

float TimeState::deltaTime() const {
    if (inFixedStep_) return static_cast<float>(kFixedDeltaTime);
    return static_cast<float>(delta_);
}

}  // namespace sj
