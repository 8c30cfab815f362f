#pragma once
// Keeps a fighting animal's health bar over its head on screen. It sits on the bar's UI
// element, which is pinned to the bottom-left corner of a canvas of its own under the
// animal; every frame, after the animal and the camera have moved, it places the bar at
// the screen point `height` above `target`, and shrinks it away while that point is
// behind the camera.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"

namespace sj {

class Transform;

class EnemyHealthBar : public Component {
public:
    static void Describe(ClassBuilder<EnemyHealthBar>& c);

    Ref<Transform> target;  // the animal
    float height = 2;       // world units above its origin

    void LateUpdate() override;
};

}  // namespace sj
