#pragma once
// The three poses of a person's animation state machine, and the level turn towards a
// point that every kind of person makes when it sets off.
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace sj {

class Animator;
class Transform;

namespace people {

// Writes "idle", "walk" and "run" in that order; a person without a state machine is
// left as it is.
void setPose(const Ref<Animator>& anims, bool idle, bool walk, bool run);

// Turns `t` at once to face `target`, kept upright: a person never tilts towards a point
// that lies higher or lower than its feet.
void faceTowards(Transform& t, const Vector3& target);

}  // namespace people
}  // namespace sj
