#include "playtest/Steering.h"

#include <cmath>

#include "creature/HealthManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace sj {
namespace {

constexpr float kPi = 3.14159265358979f;
// The controller turns only for a stick pushed beyond 0.8 to a side: a full push.
constexpr float kTurnDeadband = 6;        // degrees left to one side that are not worth a turn
constexpr float kWalkAngle = 40;          // beyond it: walk, so the turn circle stays small
constexpr float kTurnInPlaceAngle = 100;  // beyond it, close by: turn on the spot
constexpr float kLookAhead = 4.5f;        // metres of free way wanted ahead
constexpr float kChestHeight = 0.6f;
constexpr double kStuckWindow = 1.5;      // seconds without progress before backing off
constexpr float kStuckDistance = 0.6f;

Vector3 flat(const Vector3& v) { return {v.x, 0, v.z}; }

Vector3 rotateAboutUp(const Vector3& v, float degrees) {
    float r = degrees * kPi / 180;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace

float turnAngle(const Vector3& from, const Vector3& to) {
    float a = std::atan2(to.x, to.z) - std::atan2(from.x, from.z);
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a * 180 / kPi;
}

void Steering::reset() {
    lastMoveCheck_ = -1;
    backOffUntil_ = -1;
    dodgeUntil_ = -1;
}

float Steering::clearance(GameObject& player, const Vector3& direction, float reach, const GameObject* target) const {
    RaycastHit hit;
    Vector3 from = player.transform().position() + Vector3{0, kChestHeight, 0};
    if (!Physics::Raycast(from, direction, hit, reach, Physics::AllLayers, false)) return reach;
    GameObject* what = hit.gameObject;
    if (!what) return reach;
    // Whatever is being chased, and anything alive, is no wall: a bite or a push moves it.
    if (what == target || what->GetComponentInParent<HealthManager>()) return reach;
    if (hit.rigidbody && hit.transform && &hit.transform->gameObject() == &player) return reach;
    return hit.distance;
}

Stick Steering::toward(GameObject& player, const Vector3& goal, const GameObject* target, double now) {
    Transform& t = player.transform();
    const Vector3 here = t.position();
    const Vector3 ahead = flat(t.forward()).normalized();
    Vector3 toGoal = flat(goal - here);
    const float distance = toGoal.magnitude();

    // Progress check: a crocodile pressing into something backs off and turns away.
    if (lastMoveCheck_ < 0 || now < lastMoveCheck_) {
        lastMoveCheck_ = now;
        lastPosition_ = here;
    } else if (now - lastMoveCheck_ >= kStuckWindow) {
        if (flat(here - lastPosition_).magnitude() < kStuckDistance && now >= backOffUntil_ && distance > 1.5f) {
            backOffUntil_ = now + 0.8;
            backOffSide_ = -backOffSide_;
        }
        lastMoveCheck_ = now;
        lastPosition_ = here;
    }
    if (now < backOffUntil_) return {backOffSide_, -1};

    if (distance < 1e-3f) return {};
    float angle = turnAngle(ahead, toGoal);

    // Something solid ahead: swing to the side with more room for a moment.
    if (now >= dodgeUntil_ && std::fabs(angle) < 60) {
        float front = clearance(player, ahead, kLookAhead, target);
        if (front < kLookAhead && front < distance) {
            float left = clearance(player, rotateAboutUp(ahead, -45), kLookAhead, target);
            float right = clearance(player, rotateAboutUp(ahead, 45), kLookAhead, target);
            dodgeSide_ = right >= left ? 1.0f : -1.0f;
            dodgeUntil_ = now + 0.6;
        }
    }
    if (now < dodgeUntil_) return {dodgeSide_, 0.5f};

    Stick s;
    if (angle > kTurnDeadband)
        s.horizontal = 1;
    else if (angle < -kTurnDeadband)
        s.horizontal = -1;
    const float off = std::fabs(angle);
    if (off > kTurnInPlaceAngle && distance < 10)
        s.vertical = 0;
    else if (off > kWalkAngle)
        s.vertical = 0.5f;
    else {
        s.vertical = 1;
        s.run = 1;
    }
    return s;
}

}  // namespace sj
