#pragma once
// A physics body on a scene object: the colliders on its object and on its child objects
// move with it. A dynamic body falls under gravity, is pushed by forces and contacts and
// writes its pose back to its transform after every physics step. A kinematic body
// (`isKinematic`) is moved only by the game: it pushes dynamic bodies, is never pushed, and
// its trigger volumes and contacts work along the way.
//
// Moving a body (the player animal is steered this way in every physics step):
//   - MovePosition / MoveRotation set a target for the next physics step. Targets do not
//     add up: the last one set before the step counts. A kinematic body slides to it (the
//     world derives its velocity, so it shoves what it meets); a dynamic body is placed
//     there, keeping its velocity, and contacts then push it out of what it overlaps.
//   - position()/rotation() read the body's pose as of the last step (also while a target
//     waits); setPosition/setRotation teleport it, as does writing the transform directly.
//   - AddForce with ForceMode::Force is a continuous force: it is summed until the next
//     physics step and then changes the velocity by F * dt / mass, so its effect scales with
//     the step length and the body's mass. A force added once per frame therefore pushes
//     more the more frames run between two steps. Acceleration ignores the mass (a * dt);
//     Impulse (F / mass) and VelocityChange (v) do not scale with the step. Kinematic
//     bodies ignore forces. Everything pending is used up by the step.
//   - drag and angularDrag slow the body in every step: v *= 1 / (1 + drag * dt).
//   - freezeRotationX/Y/Z lock rotation about the world axes (upright animals lock x and z).
//
// Disabling the component or deactivating its object takes the body out of the world: its
// colliders then act as static colliders until it comes back. Mass, drag, gravity and the
// other fields count from the next physics step.
#include <optional>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace sj {

namespace physics {
struct BodyRecord;
class PhysicsScene;
}  // namespace physics

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

class Rigidbody : public Component {
public:
    ~Rigidbody() override;
    static void Describe(ClassBuilder<Rigidbody>& c);

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    // World velocity in units per second; angular velocity in radians per second about
    // the world axes. Setting them on a kinematic body has no effect.
    Vector3 velocity() const { return velocity_; }
    void setVelocity(const Vector3& v) { velocity_ = v; }
    Vector3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(const Vector3& w) { angularVelocity_ = w; }

    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);

    void MovePosition(const Vector3& target) { targetPosition_ = target; }
    void MoveRotation(const Quaternion& target) { targetRotation_ = target.normalized(); }
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physics::PhysicsScene;

    Vector3 velocity_, angularVelocity_;
    std::optional<Vector3> targetPosition_;
    std::optional<Quaternion> targetRotation_;
    // Pending pushes, summed by kind until the next step.
    Vector3 force_, acceleration_, impulse_, velocityChange_;
    physics::BodyRecord* record_ = nullptr;
};

}  // namespace sj
