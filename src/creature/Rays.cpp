/*
 * Casts the camera's rays and turns a tap into a new orbit target. Update builds a ray from the
 * screen point, tests the object hit with selects, and hands it to the MyCamera on the same object
 * through Rotation. Both kinds of cast write the same ray, hit and hitted fields, so each
 * overwrites the other's result.
 */
#include "creature/Rays.h"

#include "creature/MyCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/media/Camera.h"
#include "platform/physics/Physics.h"

namespace sj {
namespace {

constexpr float kTapReach = 100;

}  // namespace

std::span<const EnumName<everyFrameOptions>> enumNames(everyFrameOptions) {
    // Static because the returned span only points at the array.
    static constexpr EnumName<everyFrameOptions> names[] = {{everyFrameOptions::EveryFrame, "EveryFrame"},
                                                            {everyFrameOptions::LateFrame, "LateFrame"},
                                                            {everyFrameOptions::PhysicsStep, "PhysicsStep"}};
    return names;
}

// A miss returns null but leaves hitted unchanged, whereas a miss in Update clears it.
Transform* Rays::castray(const Vector3& position, const Vector3& direction) {
    ray = Ray(position, direction);
    if (!Physics::Raycast(position, direction, hit, Physics::Infinity, Physics::AllLayers, false)) return nullptr;
    hitted = hit.transform;
    return hit.transform;
}

bool Rays::selects(const std::string& tag, int objectLayer) const {
    // With layer 0 and Tag "Player", a "Player" object passes on whatever layer it is; the
    // defaults need both to match.
    if (layer == 0 && !Tag.empty()) return tag == Tag;
    if (Tag.empty() && layer != 0) return objectLayer == layer;
    return tag == Tag && objectLayer == layer;
}

void Rays::Update(Transform& trans) {
    if (Input::touchCount() == 0 && !Input::GetButtonDown("Fire1")) return;
    Camera* cam = Camera::main();
    if (!cam) return;
    const Vector2 at = Input::touchCount() > 0 ? Input::GetTouch(0).position
                                               : Vector2{Input::mousePosition().x, Input::mousePosition().y};
    ray = cam->ScreenPointToRay({at.x, at.y, 0});
    if (!Physics::Raycast(ray.origin, ray.direction, hit, kTapReach, Physics::AllLayers, false)) {
        hitted = nullptr;
        return;
    }
    Transform* picked = hit.transform;
    if (picked && selects(picked->gameObject().tag, picked->gameObject().layer)) {
        // Skipping the current target keeps a resting finger from asking the camera to settle
        // again and again.
        if (auto* orbit = trans.gameObject().GetComponent<MyCamera>(); orbit && orbit->Rotation.targetObject.get() != picked) {
            orbit->Rotation.targetObject = picked;
            orbit->Rotation.Arrange = true;
        }
    }
    hitted = picked;
}

}  // namespace sj
