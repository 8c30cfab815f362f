/*
 * Sets a person's three pose parameters and turns its transform, keeping no state of its own.
 */
#include "people/PersonPose.h"

#include "platform/core/Transform.h"
#include "platform/media/Animator.h"

namespace sj::people {

void setPose(const Ref<Animator>& anims, bool idle, bool walk, bool run) {
    if (!anims) return;
    anims->SetBool("idle", idle);
    anims->SetBool("walk", walk);
    anims->SetBool("run", run);
}

void faceTowards(Transform& t, const Vector3& target) {
    const Vector3 from = t.position();
    // From (0, 1, 0) a target at (3, 5, 4) becomes (3, 1, 4), so the look direction is level.
    const Vector3 level{target.x, from.y, target.z};
    // The limit applies to the squared length, so it stands for 0.0001 units.
    if ((level - from).sqrMagnitude() < 1e-8f) return;  // standing on it: keep the heading
    t.LookAt(level);
}

}  // namespace sj::people
