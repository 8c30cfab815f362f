#pragma once
// Internal to the physics folder: one pair of colliders that overlap (a trigger pair) or
// touch (a contact between solids) at the end of a physics step.
#include <cstdint>
#include <vector>

#include "platform/core/Vector3.h"

namespace sj {
class Collider;
}

namespace sj::physics {

struct TouchPoint {
    Vector3 onA, onB;  // the touching points on each collider's surface
    Vector3 normal;    // unit, from b towards a
    float separation = 0;
};

struct Touch {
    // Serial numbers of the two colliders' stays in the world, first < second. A collider
    // that leaves and comes back gets a new one, so its old pairs are never mistaken for
    // its new ones.
    std::uint64_t first = 0, second = 0;
    Collider* a = nullptr;  // the one with serial `first`
    Collider* b = nullptr;
    Vector3 velocityA, velocityB;  // their bodies' velocities at the start of the step
    bool trigger = false;
    std::vector<TouchPoint> points;  // contacts only

    bool sameKey(const Touch& o) const { return first == o.first && second == o.second; }
    bool keyBefore(const Touch& o) const {
        return first != o.first ? first < o.first : second < o.second;
    }
};

}  // namespace sj::physics
