#include "platform/physics/WorldPose.h"

namespace sj::physics {

WorldPose WorldPose::of(const Transform& t) {
    // The chain from the root down; trees are shallow, so it fits on the stack.
    constexpr int kDeep = 32;
    const Transform* chain[kDeep];
    int n = 0;
    for (const Transform* p = &t; p; p = p->parent()) {
        if (n == kDeep) return {t.position(), t.rotation(), t.lossyScale()};  // an unusually deep tree
        chain[n++] = p;
    }
    WorldPose pose;
    const Transform& root = *chain[n - 1];
    pose.position = root.localPosition();
    pose.rotation = root.localRotation();
    pose.scale = root.localScale();
    for (int i = n - 2; i >= 0; --i) {
        const Transform& child = *chain[i];
        pose.position = pose.transformPoint(child.localPosition());
        pose.rotation = pose.rotation * child.localRotation();
        pose.scale = Vector3::Scale(pose.scale, child.localScale());
    }
    return pose;
}

}  // namespace sj::physics
