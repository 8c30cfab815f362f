#pragma once
// The minimap's viewpoint: it hangs `height` units above the player and follows it after
// everything has moved in a frame. The window layer draws the map from this object.
#include "platform/core/ClassRegistry.h"

namespace sj {

class Minimap : public Component {
public:
    static void Describe(ClassBuilder<Minimap>& c);

    Ref<Transform> player;
    float height = 50;

    void SetPlayer(Transform* newPlayer);

    void LateUpdate() override;
};

}  // namespace sj
