/*
 * Turns each co_await in a routine into a RoutineWait stored in its promise. Every await_transform
 * suspends unconditionally; RoutineScheduler later reads the stored wait and decides when to
 * resume. Nothing here blocks or polls.
 */
#include "platform/core/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/TimeState.h"

namespace sj {
namespace {

RoutineWait makeWait(RoutineWait::Kind kind) {
    RoutineWait w;
    w.kind = kind;
    // The scheduler compares this with the current frame, so a wait lasts at least until the next
    // one.
    w.suspendedFrame = TimeState::current().frameCount();
    return w;
}

}  // namespace

// Returning normally sends the coroutine to its final suspend point. The scheduler then sees it as
// done, and a parent waiting on it carries on.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = makeWait(RoutineWait::Kind::ScaledUntil);
    wait.until = TimeState::current().timeAsDouble() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = makeWait(RoutineWait::Kind::RealUntil);
    wait.until = TimeState::current().realtimeSinceStartup() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = makeWait(RoutineWait::Kind::Frame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = makeWait(RoutineWait::Kind::Condition);
    wait.condition = std::move(w.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    wait = makeWait(RoutineWait::Kind::Condition);
    // Stored inverted, so the scheduler needs only one kind of condition.
    wait.condition = [c = std::move(w.condition)] { return !c(); };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(AsyncOperationPtr op) {
    wait = makeWait(RoutineWait::Kind::Operation);
    wait.operation = std::move(op);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& nested) {
    wait = makeWait(RoutineWait::Kind::Child);
    // The promise holds the bare handle until the scheduler moves it onto its stack.
    child = nested.release();
    return {};
}

}  // namespace sj
