/*
 * Turns the object towards EatPosition a little each frame while isRotating is set.
 */
#include "effects/CinamaticCam.h"

#include "platform/core/TimeState.h"
#include "platform/core/Transform.h"

namespace sj {

void CinamaticCam::Describe(ClassBuilder<CinamaticCam>& c) {
    c.field("EatPosition", &CinamaticCam::EatPosition).field("isRotating", &CinamaticCam::isRotating);
}

void CinamaticCam::Update() {
    if (!isRotating || !EatPosition) return;
    Transform& self = transform();
    Quaternion towards = Quaternion::LookRotation(EatPosition->position() - self.position());
    // At 50 frames a second each step closes 2% of the remaining angle, leaving about 36% after
    // one second.
    self.setRotation(Quaternion::Slerp(self.rotation(), towards, Time::deltaTime()));
}

}  // namespace sj
