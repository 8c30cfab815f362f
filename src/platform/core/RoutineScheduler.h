#pragma once
// Runs the routines of the scene's components: starts them (first pass at once), resumes
// them once per frame when their wait is over, and stops them by name, by component or
// when their object is deactivated or removed.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Routine.h"

namespace sj {

class Component;
class TimeState;

class RoutineScheduler {
public:
    explicit RoutineScheduler(TimeState& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void start(Component& owner, std::string name, Routine routine);
    void stop(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    // Resumes every routine whose wait is over; called once per frame.
    void resumeDue();
    size_t running() const;
    void clear();

private:
    struct Running {
        Component* owner;
        std::weak_ptr<char> alive;
        std::string name;
        std::vector<Routine::Handle> stack;  // nested routines, innermost last
        bool stopped = false;
    };
    bool ready(const RoutineWait& w) const;
    void step(Running& r);
    void destroy(Running& r);
    void compact();

    TimeState& time_;
    std::vector<std::unique_ptr<Running>> routines_;
    int resumeDepth_ = 0;
};

}  // namespace sj
