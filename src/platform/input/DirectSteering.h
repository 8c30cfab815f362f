#pragma once
// The "direct" steering scheme: the stick says where the crocodile should go, seen from
// the camera, and this adapter turns that into the "Horizontal" and "Vertical" values the
// player controller reads - full turn while the heading is off by more than a few degrees,
// forward while it points roughly the right way (running when the stick is pushed far).
// The controller's own rules stay as they are; only its input changes.
//
// The "classic" scheme hands the stick on unchanged (turning only past 80 % sideways).
// Which one runs is the saved key "SteeringScheme": "direct" or "classic"; absent (or any
// other text) means direct for touch and gamepad and classic for the keyboard and scripts.
//
// "Seen from the camera" uses the camera's heading when the stick was pushed: while the
// stick stays pushed the reference holds, so the follow camera swinging round behind the
// crocodile does not keep moving the goal. Letting go (or orbiting the camera) takes a new
// reference.
#include <functional>
#include <string>

#include "platform/core/Vector3.h"
#include "platform/input/SteeringAdapter.h"

namespace sj {

class InputState;

class DirectSteering : public SteeringAdapter {
public:
    enum class Scheme { Automatic, Direct, Classic };

    static constexpr char kSavedKey[] = "SteeringScheme";
    static constexpr char kDirect[] = "direct";
    static constexpr char kClassic[] = "classic";
    // The scheme the saved key chooses.
    static Scheme savedScheme();
    static void saveScheme(Scheme scheme);
    // Whether a stick from `source` is steered directly under `scheme`.
    static bool directFor(Scheme scheme, StickSource source);

    // What the adapter steers by, asked at every reading: the crocodile's forward axis, the
    // camera's forward axis (both in world space; only their ground-plane parts count) and
    // whether the player is turning the camera right now.
    struct Frame {
        bool valid = false;
        Vector3 heading;
        Vector3 view;
        bool orbiting = false;
    };
    using FrameSource = std::function<Frame()>;

    explicit DirectSteering(FrameSource frame) : frame_(std::move(frame)) {}
    ~DirectSteering() override;

    // Puts itself in front of the controller on `input` (and out again when it goes).
    void install(InputState& input);
    void uninstall();

    Vector2 steer(const Vector2& stick, StickSource source) override;

    // Tuning: the stick's dead zone, the heading error left alone (degrees), and the errors
    // up to which it runs / walks while turning.
    float deadZone = 0.2f;
    float aimTolerance = 3;
    float runWithin = 30;
    float walkWithin = 100;

private:
    FrameSource frame_;
    InputState* input_ = nullptr;
    bool engaged_ = false;
    float referenceYaw_ = 0;
};

}  // namespace sj
