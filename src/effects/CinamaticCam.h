#pragma once
// The camera of the eating cut: while `isRotating` is set (by the scene or an animation),
// it turns towards the place where the crocodile eats, easing in: every frame it covers
// the frame-time fraction of the angle still left.
#include "platform/core/ClassRegistry.h"

namespace sj {

class CinamaticCam : public Component {
public:
    static void Describe(ClassBuilder<CinamaticCam>& c);

    Ref<Transform> EatPosition;
    bool isRotating = false;

    void Update() override;
};

}  // namespace sj
