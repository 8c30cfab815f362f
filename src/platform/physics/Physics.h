#pragma once
// Physics queries as game scripts write them, on the current physics world.
//
// Ray casts see the colliders where the last physics step placed them (a collider enabled
// since then is there from its enabling on). A ray that starts inside a collider does not
// hit that collider. Layer masks select by the collider object's `layer` (bit 1 << layer).
// Trigger volumes are hit unless `hitTriggers` is false. Without a physics world nothing
// is hit.
#include <limits>

#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace sj {

struct Physics {
    static constexpr unsigned AllLayers = 0xFFFFFFFFu;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Closest hit along `direction` (any length but zero) within `maxDistance`.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, unsigned layerMask = AllLayers,
                        bool hitTriggers = true);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = Infinity, unsigned layerMask = AllLayers,
                        bool hitTriggers = true);

    static Vector3 gravity();
    static void setGravity(const Vector3& g);
};

}  // namespace sj
