#pragma once
// Automatic focus for the depth-of-field effect on the same camera: every physics step a
// ray goes straight ahead from the camera, and the focal length glides towards the
// distance of whatever it hits (by the share step time x `delay`). Nothing hit: the focus
// stays. The script switches the effect with itself; a camera whose effect is off when
// the scene starts turns this script off too and keeps its focus, until the game
// switches the script on again.
#include "platform/core/ClassRegistry.h"
#include "platform/packages/DepthOfField.h"

namespace sj {

class AutoDOF : public Component {
public:
    static void Describe(ClassBuilder<AutoDOF>& c);

    float delay = 1;
    // Both are set to this object's own when it is created.
    Ref<Transform> cameraTransform;
    Ref<DepthOfField> dof;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    // The enabling that comes with creation must not switch on an effect the scene laid
    // out as off, or the start-time test could never see it off. Every later enabling (a
    // script laid out disabled and switched on during play included, whose own start
    // then finds the effect on) switches the effect on.
    bool creationEnablePending_ = false;
};

}  // namespace sj
