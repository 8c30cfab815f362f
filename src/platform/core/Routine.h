#pragma once
// Resumable routines: C++20 coroutines that the engine resumes once the thing they wait
// on has happened. Inside a routine:
//     co_await WaitForSeconds{1.5f};        // scaled time: holds while paused
//     co_await WaitForSecondsRealtime{1};   // unscaled time
//     co_await NextFrame{};                 // the next frame
//     co_await WaitUntil{[&] { return done; }};
//     co_await operation;                   // an AsyncOperationPtr
//     co_await OtherRoutine();              // runs it to its end first
// A routine runs its first pass inside the call that starts it.
#include <coroutine>
#include <functional>
#include <utility>

#include "platform/core/AsyncOperation.h"

namespace sj {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, ScaledUntil, RealUntil, Frame, Condition, Operation, Child };
    Kind kind = Kind::None;
    double until = 0;
    long long suspendedFrame = -1;
    std::function<bool()> condition;
    AsyncOperationPtr operation;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;
        Handle child;  // a nested routine this one waits on

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(AsyncOperationPtr op);
        template <class Op>
            requires std::is_base_of_v<AsyncOperation, Op>
        std::suspend_always await_transform(std::shared_ptr<Op> op) {
            return await_transform(AsyncOperationPtr(std::move(op)));
        }
        std::suspend_always await_transform(Routine&& nested);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace sj
