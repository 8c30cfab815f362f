#pragma once
// The HUD's pointer to the running objective: while the objectives run, an arrow at the
// left or the right edge shows which way to turn for the nearest target of the current
// objective (a person or animal still to be eaten, a finish volume still to be reached).
// With the nearest target within `aheadAngle` degrees of where the player animal faces,
// with nothing to point at (set-up, the fade between objectives, the level won) or with
// the game stopped under a panel, both arrows are hidden.
//
//   { "class": "ObjectiveCompass", "LeftArrow": "Canvas/TargetHint/Left",
//     "RightArrow": "Canvas/TargetHint/Right", "aheadAngle": 30 }
#include <optional>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector3.h"

namespace sj {

class ObjectiveCompass : public Component {
public:
    static void Describe(ClassBuilder<ObjectiveCompass>& c);

    Ref<GameObject> LeftArrow;
    Ref<GameObject> RightArrow;
    float aheadAngle = 30;

    void Update() override;

    // Where the nearest target of the current objective is, on the ground plane; none
    // when there is nothing to point at.
    static std::optional<Vector3> NearestTarget(const Vector3& from);
    // Degrees to turn from `forward` to face `to` from `from`: positive to the right.
    static float TurnTowards(const Vector3& from, const Vector3& forward, const Vector3& to);

private:
    void show(bool left, bool right);
};

}  // namespace sj
