#pragma once
// An object's world position, rotation and scale worked out in one walk down from the root
// of its tree. Transform's own world accessors each climb the tree again for every level,
// which for a collider a few levels deep in a person costs several times as much; the
// arithmetic here is the same, in the same order, so the results are the same bits.
#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

namespace sj::physics {

struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};

    static WorldPose of(const Transform& t);
    // As Transform::TransformPoint.
    Vector3 transformPoint(const Vector3& local) const { return position + rotation * Vector3::Scale(scale, local); }
};

}  // namespace sj::physics
