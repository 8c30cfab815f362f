/*
 * Keeps each started routine as a stack of coroutine handles and advances only the innermost one.
 * step() resumes it, pushes a nested routine it awaits, or pops it when it ends and goes on with
 * its parent. Stopping merely sets a flag, and a removed owner shows through its expired token.
 * Frames are destroyed in compact() at the end of resumeDue(), or in clear().
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/TimeState.h"

namespace sj {
namespace {
// Absorbs rounding in the clock: with until at 1.5, a time of 1.4999995 already counts as due.
constexpr double kDueSlack = 1e-6;
}

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::start(Component& owner, std::string name, Routine routine) {
    if (!routine.valid()) return;
    auto r = std::make_unique<Running>();
    r->owner = &owner;
    // The token tells whether the owner still exists; the raw pointer is only compared, never
    // followed.
    r->alive = owner.lifeToken();
    r->name = std::move(name);
    r->stack.push_back(routine.release());
    // The entry lives on the heap, so this reference survives when the routine starts others and
    // the vector grows.
    Running& ref = *r;
    routines_.push_back(std::move(r));
    ++resumeDepth_;
    step(ref);  // the first pass runs inside the start call
    --resumeDepth_;
}

// A routine may stop itself, so its frame must not be destroyed here while it is running.
void RoutineScheduler::stop(const Component& owner, std::string_view name) {
    for (auto& r : routines_)
        if (r->owner == &owner && r->name == name) r->stopped = true;
}

void RoutineScheduler::stopAll(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner) r->stopped = true;
}

size_t RoutineScheduler::running() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) {
        return !r->stopped && !r->alive.expired();
    }));
}

bool RoutineScheduler::ready(const RoutineWait& w) const {
    using K = RoutineWait::Kind;
    if (w.kind == K::None) return true;
    if (w.kind == K::Child) return false;  // resumed when the child ends
    // This also holds back a routine started during resumeDue(), which the loop there reaches in
    // the same frame.
    if (time_.frameCount() <= w.suspendedFrame) return false;  // never in the same frame
    switch (w.kind) {
        case K::ScaledUntil: return time_.timeAsDouble() + kDueSlack >= w.until;
        case K::RealUntil: return time_.realtimeSinceStartup() + kDueSlack >= w.until;
        case K::Frame: return true;
        case K::Condition: return !w.condition || w.condition();
        case K::Operation: return !w.operation || w.operation->isDone();
        default: return true;
    }
}

void RoutineScheduler::step(Running& r) {
    while (!r.stack.empty() && !r.stopped && !r.alive.expired()) {
        Routine::Handle top = r.stack.back();
        auto& promise = top.promise();
        if (!ready(promise.wait)) return;
        promise.wait = RoutineWait{};
        top.resume();
        if (r.stopped || r.alive.expired()) return;  // stopped from inside; destroyed later
        if (top.done()) {
            top.destroy();
            r.stack.pop_back();
            // The parent was waiting as Child, which ready() never reports as over; clearing it
            // lets the loop resume the parent at once.
            if (!r.stack.empty()) r.stack.back().promise().wait = RoutineWait{};  // child ended
            continue;
        }
        if (promise.child) {
            r.stack.push_back(std::exchange(promise.child, {}));  // runs its first pass now
            continue;
        }
        return;  // waiting
    }
}

void RoutineScheduler::resumeDue() {
    ++resumeDepth_;
    // Index loop: routines started while resuming are appended and have had their pass.
    for (size_t i = 0; i < routines_.size(); ++i) {
        Running& r = *routines_[i];
        if (!r.stopped && !r.alive.expired()) step(r);
    }
    --resumeDepth_;
    compact();
}

void RoutineScheduler::destroy(Running& r) {
    // Innermost first. A routine stopped during the pass in which it awaited a nested one still
    // has that child in its promise, not on the stack, so it is destroyed separately.
    for (auto it = r.stack.rbegin(); it != r.stack.rend(); ++it) {
        if (it->promise().child) it->promise().child.destroy();
        it->destroy();
    }
    r.stack.clear();
}

void RoutineScheduler::compact() {
    // A nonzero depth means some step() is still on the call stack and may be using an entry.
    if (resumeDepth_ > 0) return;
    auto finished = [](const std::unique_ptr<Running>& r) {
        return r->stopped || r->alive.expired() || r->stack.empty();
    };
    for (auto& r : routines_)
        if (finished(r)) destroy(*r);
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), finished), routines_.end());
}

void RoutineScheduler::clear() {
    for (auto& r : routines_) destroy(*r);
    routines_.clear();
}

}  // namespace sj
