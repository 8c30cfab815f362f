#include "creature/AnimalController_Quarv.h"

#include "creature/Human_Controller1.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TimeState.h"
#include "platform/core/Transform.h"
#include "platform/input/JoystickInput.h"
#include "platform/media/Animation.h"
#include "platform/physics/Rigidbody.h"

namespace sj {
namespace {

GameObject* activeWithTag(const GameObject& root, std::string_view tag) {
    if (!root.activeInHierarchy()) return nullptr;
    if (root.CompareTag(tag)) return const_cast<GameObject*>(&root);
    for (Transform* child : root.transform().children())
        if (GameObject* found = activeWithTag(child->gameObject(), tag)) return found;
    return nullptr;
}

}  // namespace

void AnimalController_Quarv::Describe(ClassBuilder<AnimalController_Quarv>& c) {
    c.field("rb", &AnimalController_Quarv::rb)
        .field("inWater", &AnimalController_Quarv::inWater)
        .field("moveSpeed", &AnimalController_Quarv::moveSpeed)
        .field("rotSpeed", &AnimalController_Quarv::rotSpeed)
        .field("isRun", &AnimalController_Quarv::isRun)
        .field("isAttack", &AnimalController_Quarv::isAttack)
        .op("ATK", &AnimalController_Quarv::ATK)
        .op("SpeedButton", &AnimalController_Quarv::SpeedButton);
}

void AnimalController_Quarv::Start() {
    instance = this;
    rb = GetComponent<Rigidbody>();
}

// The clips are looked up on the animal's own object at each use.
void AnimalController_Quarv::crossFade(const char* clip) {
    if (auto* clips = GetComponent<Animation>()) clips->CrossFade(clip, 0.3f);
}

// The swim effect is the first child of the active object tagged "Body".
void AnimalController_Quarv::showSwimEffect(bool on) {
    for (GameObject* root : engine().roots()) {
        GameObject* body = activeWithTag(*root, "Body");
        if (!body) continue;
        if (body->transform().childCount() > 0) body->transform().GetChild(0)->gameObject().SetActive(on);
        return;
    }
}

void AnimalController_Quarv::FixedUpdate() {
    // On a player animal beside the crocodile controller: hold still while it eats or is
    // dead, as that controller would.
    if (auto* crocodile = GetComponent<Human_Controller1>(); crocodile && (crocodile->stopwalk || crocodile->isDead))
        return;
    const float dt = Time::deltaTime();
    crossFade("idleStand");
    const float turn = JoystickInput::GetAxis("Horizontal", JoystickChannel::Secondary);
    if (turn != 0) {
        crossFade("walk");
        transform().Rotate({0, turnAngle(turn, dt), 0});
    }
    const float h = JoystickInput::GetAxis("Horizontal");
    const float v = JoystickInput::GetAxis("Vertical");
    if (h == 0 && v == 0) {
        showSwimEffect(false);
        return;
    }
    if (inWater) {
        crossFade("swim");
        showSwimEffect(true);
    } else {
        showSwimEffect(false);
        crossFade(isRun ? "run" : "walk");
    }
    Transform& t = transform();
    t.setPosition(t.position() + t.forward() * v * dt * moveSpeed);
    t.setPosition(t.position() + t.right() * h * dt * moveSpeed);
}

void AnimalController_Quarv::Update() {
    if (!isAttack) return;
    crossFade("biteHigh");
    Invoke("ATK", 0.5f);
}

void AnimalController_Quarv::ATK() { isAttack = false; }

// Any speed other than exactly the walking one (a scene value, say) goes back to walking.
void AnimalController_Quarv::SpeedButton() {
    if (moveSpeed == kWalkSpeed) {
        moveSpeed = kRunSpeed;
        crossFade("run");
        isRun = true;
    } else {
        moveSpeed = kWalkSpeed;
        crossFade("walk");
        isRun = false;
    }
}

}  // namespace sj
