#pragma once
// Keeps a camera holder on its character: every frame this object is placed where
// `Target` is. Its rotation is left alone (a free-look or the camera itself turns it).
#include "platform/core/ClassRegistry.h"

namespace sj {

class MoveCameraToCharacter : public Component {
public:
    static void Describe(ClassBuilder<MoveCameraToCharacter>& c);

    Ref<GameObject> Target;

    void Update() override;
};

}  // namespace sj
