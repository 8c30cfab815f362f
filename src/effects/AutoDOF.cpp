#include "effects/AutoDOF.h"

#include "platform/core/Mathf.h"
#include "platform/core/TimeState.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace sj {

void AutoDOF::Describe(ClassBuilder<AutoDOF>& c) {
    c.field("delay", &AutoDOF::delay)
        .field("cameraTransform", &AutoDOF::cameraTransform)
        .field("dof", &AutoDOF::dof);
}

void AutoDOF::Awake() {
    dof = GetComponent<DepthOfField>();
    cameraTransform = &transform();
    // A script laid out enabled is enabled right after its creation; one laid out
    // disabled is enabled only later, by the game.
    creationEnablePending_ = enabled();
}

void AutoDOF::Start() {
    if (dof && !dof->enabled()) SetEnabled(false);
}

void AutoDOF::OnEnable() {
    if (creationEnablePending_) {
        creationEnablePending_ = false;
        return;
    }
    if (dof) dof->SetEnabled(true);
}

void AutoDOF::OnDisable() {
    if (dof) dof->SetEnabled(false);
}

void AutoDOF::FixedUpdate() {
    if (!dof || !cameraTransform) return;
    RaycastHit hit;
    if (!Physics::Raycast(cameraTransform->position(), cameraTransform->forward(), hit,
                          Physics::Infinity, Physics::AllLayers))
        return;
    dof->focalLength = Mathf::Lerp(dof->focalLength, hit.distance, Time::deltaTime() * delay);
}

}  // namespace sj
