/*
 * Moves and turns the object from two input axes and picks the clip that suits the motion. Each
 * Update tests the water box first, since that decides speed, height and clip. Bite starts its own
 * clip and a timer, and until the timer runs out Update keeps steering but leaves the clip alone.
 */
#include "effects/DemoSteer.h"

#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/TimeState.h"
#include "platform/input/Input.h"
#include "platform/input/JoystickInput.h"
#include "platform/media/Animation.h"

namespace sj {

void DemoSteer::Describe(ClassBuilder<DemoSteer>& c) {
    c.field("moveSpeed", &DemoSteer::moveSpeed)
        .field("runSpeed", &DemoSteer::runSpeed)
        .field("turnSpeed", &DemoSteer::turnSpeed)
        .field("groundHeight", &DemoSteer::groundHeight)
        .field("swimHeight", &DemoSteer::swimHeight)
        .field("waterCenter", &DemoSteer::waterCenter)
        .field("waterSize", &DemoSteer::waterSize)
        .op("Bite", &DemoSteer::Bite);
}

void registerDemoClasses() { ClassRegistry::global().add<DemoSteer>("DemoSteer"); }

bool DemoSteer::inWater() const {
    const Vector3 p = transform().position();
    // Sizes are full widths and height is ignored: the defaults cover x from -200 to 200 and z
    // from 10 to 110.
    return std::fabs(p.x - waterCenter.x) <= waterSize.x * 0.5f && std::fabs(p.z - waterCenter.z) <= waterSize.z * 0.5f;
}

void DemoSteer::show(const char* clip) {
    // Without this test the cross-fade would be started again every frame. Only the pointer is
    // kept, so clip must outlive the call, as string literals do.
    if (shown_ && std::strcmp(shown_, clip) == 0) return;
    shown_ = clip;
    if (auto* anim = GetComponent<Animation>()) anim->CrossFade(clip, 0.3f);
}

void DemoSteer::Update() {
    // The on-screen stick, the keyboard and a gamepad all feed these axes.
    const float v = JoystickInput::GetAxis("Vertical");
    const float h = JoystickInput::GetAxis("Horizontal");
    const float dt = Time::deltaTime();
    Transform& t = transform();
    if (std::fabs(h) > 0.01f) t.Rotate(Vector3{0, h * turnSpeed * dt, 0}, Space::World);
    const bool water = inWater();
    const bool running = !water && v > 0.8f;
    const float speed = running ? runSpeed : moveSpeed;
    Vector3 p = t.position() + t.forward() * (v * speed * dt);
    // Settle smoothly onto the ground or into the water.
    const float targetY = water ? swimHeight : groundHeight;
    // Closes 8% of the gap at a 0.02 s step; the cap stops a step longer than 0.25 s from
    // overshooting.
    p.y += (targetY - p.y) * std::min(1.0f, dt * 4);
    t.setPosition(p);
    const bool moving = std::fabs(v) > 0.05f || std::fabs(h) > 0.3f;
    // Placed after the movement so that a bite does not stop the animal.
    if (biteLeft_ > 0) {
        biteLeft_ -= dt;
        return;
    }
    if (water)
        show("swim");
    else if (running)
        show("run");
    else
        show(moving ? "walk" : "idleStand");
}

void DemoSteer::Bite() {
    biteLeft_ = 0.8f;
    // Records the bite as the shown clip, so that the next show call sees a different name and
    // fades back. Going round show lets a repeated bite start its fade again.
    shown_ = "biteHigh";
    if (auto* anim = GetComponent<Animation>()) anim->CrossFade("biteHigh", 0.1f);
}

}  // namespace sj
