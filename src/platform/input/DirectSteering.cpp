/*
 * Turns a stick direction relative to the camera into turn and forward values by comparing the
 * wanted yaw with the current heading. An instance registers itself with one input state, which it
 * can also leave early. Between readings it remembers only whether the stick is engaged and the
 * camera yaw it is measured against.
 */
#include "platform/input/DirectSteering.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/input/InputState.h"
#include "platform/store/Prefs.h"

namespace sj {
namespace {

// Yaw of a direction on the ground: 0 along +z, growing clockwise seen from above.
float yawOf(const Vector3& d) { return std::atan2(d.x, d.z) * Mathf::Rad2Deg; }

}  // namespace

DirectSteering::Scheme DirectSteering::savedScheme() {
    const std::string s = Prefs::GetString(kSavedKey);
    if (s == kDirect) return Scheme::Direct;
    if (s == kClassic) return Scheme::Classic;
    return Scheme::Automatic;
}

void DirectSteering::saveScheme(Scheme scheme) {
    switch (scheme) {
        case Scheme::Direct: Prefs::SetString(kSavedKey, kDirect); break;
        case Scheme::Classic: Prefs::SetString(kSavedKey, kClassic); break;
        case Scheme::Automatic: Prefs::SetString(kSavedKey, ""); break;
    }
}

bool DirectSteering::directFor(Scheme scheme, StickSource source) {
    switch (scheme) {
        case Scheme::Direct: return true;
        case Scheme::Classic: return false;
        case Scheme::Automatic: return source == StickSource::Touch || source == StickSource::Gamepad;
    }
    return false;
}

DirectSteering::~DirectSteering() { uninstall(); }

// Leaves the previous input first, so the adapter is never registered with two at once.
void DirectSteering::install(InputState& input) {
    uninstall();
    input_ = &input;
    input.setSteering(this);
}

void DirectSteering::uninstall() {
    // The input may have been destroyed already, so alive is asked before the pointer is used. The
    // steering test keeps a different adapter installed since then in place.
    if (input_ && InputState::alive(input_) && input_->steering() == this) input_->setSteering(nullptr);
    input_ = nullptr;
}

Vector2 DirectSteering::steer(const Vector2& stick, StickSource source) {
    if (!directFor(savedScheme(), source)) return stick;
    const Frame f = frame_ ? frame_() : Frame{};
    if (!f.valid) return stick;
    const float push = std::min(1.0f, stick.magnitude());
    if (push < deadZone) {
        engaged_ = false;
        return {};
    }
    const float viewYaw = yawOf(f.view);
    if (!engaged_ || f.orbiting) referenceYaw_ = viewYaw;
    engaged_ = true;
    // Stick up is 0 degrees and stick right is 90. With a reference of 90, a stick pushed fully
    // right wants yaw 180; at heading 100 the error is 80, giving full right turn and forward 0.5.
    // Beyond walkWithin forward stays 0.
    const float wanted = referenceYaw_ + std::atan2(stick.x, stick.y) * Mathf::Rad2Deg;
    const float error = Mathf::DeltaAngle(yawOf(f.heading), wanted);  // > 0: turn right
    const float off = std::fabs(error);
    Vector2 out;
    if (off > aimTolerance) out.x = error > 0 ? 1.0f : -1.0f;
    if (off <= runWithin)
        out.y = push;  // past 0.8 the controller runs
    else if (off <= walkWithin)
        out.y = std::min(push, 0.5f);  // walk round the bend
    return out;
}

}  // namespace sj
