#pragma once
// Internal to the physics folder: compares the touches of one physics step with those of
// the step before and delivers the enter, stay and exit events to the scene's components
// (the rules are written in PhysicsWorld.h).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/physics/Touch.h"

namespace sj {
class Collider;
class GameObject;
}  // namespace sj

namespace sj::physics {

class ContactTracker {
public:
    // Tells whether a collider serial is still in the world (not disabled or removed).
    using LiveTest = std::function<bool(std::uint64_t)>;

    explicit ContactTracker(LiveTest live) : live_(std::move(live)) {}

    // Where this step's touches go, sorted by key without duplicates, before update().
    std::vector<Touch>& current() { return current_; }
    // Compares them with the last step's and delivers the events.
    void update();

    // Pairs remembered from the last step.
    const std::vector<Touch>& remembered() const { return previous_; }

private:
    enum class Kind { Enter, Stay, Exit };
    void deliver(Kind kind, const Touch& t);
    void deliverTrigger(Kind kind, const Touch& t, Collider& self, Collider& other);
    void deliverCollision(Kind kind, const Touch& t, bool sideA);
    bool pairLive(const Touch& t) const { return live_(t.first) && live_(t.second); }
    // Every object that hears about `self`: its own and its body's, when that differs.
    template <class Fn>
    void forListeners(const Touch& t, Collider& self, Fn&& fn);

    LiveTest live_;
    std::vector<Touch> current_, previous_;
    std::vector<const Touch*> enters_, exits_;
};

}  // namespace sj::physics
