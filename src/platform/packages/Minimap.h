#pragma once
// The minimap's viewpoint: it hangs `height` units above the player and follows it after
// everything has moved in a frame. The window layer draws the map from this object,
// looking straight down, north up, `viewSize` metres across, into the UI element
// `display` (the HUD's map panel), with the player and the people and animals about.
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

namespace sj {

class Minimap : public Component {
public:
    static void Describe(ClassBuilder<Minimap>& c);

    Ref<Transform> player;
    float height = 50;
    Ref<GameObject> display;
    float viewSize = 60;

    void SetPlayer(Transform* newPlayer);

    void LateUpdate() override;
};

}  // namespace sj
