/*
 * Turns the object each frame by an angle scaled with frame time, whatever the frame rate.
 */
#include "effects/Rotate.h"

#include "platform/core/TimeState.h"
#include "platform/core/Transform.h"

namespace sj {

void Rotate::Describe(ClassBuilder<Rotate>& c) { c.field("speed", &Rotate::speed); }

void Rotate::Update() { transform().Rotate(Vector3{0, -speed * Time::deltaTime(), 0}, Space::Self); }

}  // namespace sj
