/*
 * Each frame Update reduces touch or mouse to one Pointer and either continues a drag or tests a
 * new press with a ray from the main camera. startDrag and drop keep dragged_ and the shared
 * dragCount_ in step, which is what dragging() relies on.
 */
#include "creature/DraggableScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace sj {
namespace {

// The pointer this frame: the first finger, else the mouse. `down`: it went down now;
// `held`: it is on the screen.
struct Pointer {
    Vector2 at;
    bool down = false, held = false;
};

Pointer pointer() {
    Pointer p;
    if (Input::touchCount() > 0) {
        const Touch t = Input::GetTouch(0);
        p.at = t.position;
        p.down = t.phase == TouchPhase::Began;
        // A finger is still reported in the frame it lifts, so its phase decides, not its
        // presence.
        p.held = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        return p;
    }
    p.at = {Input::mousePosition().x, Input::mousePosition().y};
    p.down = Input::GetMouseButtonDown(0);
    p.held = Input::GetMouseButton(0);
    return p;
}

}  // namespace

void DraggableScript::Describe(ClassBuilder<DraggableScript>& c) {
    c.field("screenPoint", &DraggableScript::screenPoint).field("offset", &DraggableScript::offset);
}

void DraggableScript::Update() {
    const Pointer p = pointer();
    if (dragged_) {
        if (p.held)
            dragTo(p.at);
        else
            drop();
        // A frame that moves or drops the object never also looks for a new press.
        return;
    }
    if (!p.down) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    const Ray ray = cam->ScreenPointToRay({p.at.x, p.at.y, 0});
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, Physics::Infinity, Physics::AllLayers, false)) return;
    if (hit.gameObject == &gameObject() || hit.transform == &transform()) startDrag(p.at);
}

// Needs a main camera; Update has just checked for one.
void DraggableScript::startDrag(const Vector2& at) {
    Camera* cam = Camera::main();
    screenPoint = cam->WorldToScreenPoint(transform().position());
    // If the object is at x 5 and the pointer's world point at x 4, the offset is 1; moving the
    // pointer to 6 later puts the object at 7.
    offset = transform().position() - cam->ScreenToWorldPoint({at.x, at.y, screenPoint.z});
    dragged_ = true;
    ++dragCount_;
}

void DraggableScript::dragTo(const Vector2& at) {
    Camera* cam = Camera::main();
    // Without a camera the object just stays put for this frame and the drag goes on.
    if (!cam) return;
    const Vector3 to = cam->ScreenToWorldPoint({at.x, at.y, screenPoint.z}) + offset;
    if (auto* body = GetComponent<Rigidbody>())
        body->setPosition(to);
    else
        transform().setPosition(to);
}

void DraggableScript::drop() {
    // OnDisable also calls this for objects nobody is dragging; without the check they would lower
    // the count while another object is held.
    if (!dragged_) return;
    dragged_ = false;
    --dragCount_;
}

// A disabled component gets no Update and would miss the release, leaving the count raised and
// dragging() true.
void DraggableScript::OnDisable() { drop(); }

}  // namespace sj
