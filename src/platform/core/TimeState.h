#pragma once
// The engine's clock: scaled game time (what every gameplay wait counts), unscaled real
// time, the frame counter and the fixed physics step. The engine advances it once per
// frame by the real time that passed, so tests drive it by hand with exact steps.

namespace sj {

class TimeState {
public:
    static constexpr double kFixedDeltaTime = 0.02;
    // A frame longer than this (a hitch, a debugger stop) counts as this long, so the
    // physics does not try to catch up with dozens of steps.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    TimeState();
    ~TimeState();
    TimeState(const TimeState&) = delete;
    TimeState& operator=(const TimeState&) = delete;

    static TimeState& current();

    // Starts frame n+1 after `realSeconds` of real time.
    void beginFrame(double realSeconds);
    void enterFixedStep();
    void leaveFixedStep();
    // True while the accumulated scaled time owes another fixed step.
    bool fixedStepDue() const;

    float deltaTime() const;  // the fixed step inside fixed steps, as scripts expect
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    float smoothDeltaTime() const { return static_cast<float>(smoothDelta_); }
    float time() const { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
    double timeAsDouble() const { return inFixedStep_ ? fixedTime_ : time_; }
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    double realtimeSinceStartup() const { return unscaledTime_; }
    float fixedTime() const { return static_cast<float>(fixedTime_); }
    float fixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }
    long long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    float timeScale() const { return static_cast<float>(timeScale_); }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Frames per second the game asks for; -1 means no cap.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    double delta_ = 0, unscaledDelta_ = 0, smoothDelta_ = 0;
    double timeScale_ = 1;
    long long frameCount_ = 0;
    bool inFixedStep_ = false;
    int targetFrameRate_ = -1;
    TimeState* previous_ = nullptr;
};

// The clock as game scripts read it.
struct Time {
    static float deltaTime() { return TimeState::current().deltaTime(); }
    static float unscaledDeltaTime() { return TimeState::current().unscaledDeltaTime(); }
    static float smoothDeltaTime() { return TimeState::current().smoothDeltaTime(); }
    static float time() { return TimeState::current().time(); }
    static float unscaledTime() { return TimeState::current().unscaledTime(); }
    static float realtimeSinceStartup() {
        return static_cast<float>(TimeState::current().realtimeSinceStartup());
    }
    static float fixedDeltaTime() { return TimeState::current().fixedDeltaTime(); }
    static long long frameCount() { return TimeState::current().frameCount(); }
    static float timeScale() { return TimeState::current().timeScale(); }
    static void setTimeScale(float s) { TimeState::current().setTimeScale(s); }
};

}  // namespace sj
