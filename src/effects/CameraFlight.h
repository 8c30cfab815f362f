#pragma once
// The success camera flight: while the rig's state machine shows its flight state, the
// camera circles the rig's target and rises, so the end of a level is seen from all sides.
// Leaving that state puts the camera back where it hung on the rig.
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Quaternion.h"

namespace sj {

class CameraFlight : public Component {
public:
    static void Describe(ClassBuilder<CameraFlight>& c);

    Ref<Transform> camera;  // the camera hanging on this rig
    std::string flightState = "flight";
    float degreesPerSecond = 35;
    float radius = 9;
    float startHeight = 3;
    float riseTo = 8;  // height reached at the end of the state's clip

    void LateUpdate() override;

private:
    void land();
    bool flying_ = false;
    float angle_ = 0;
    Vector3 restPosition_;
    Quaternion restRotation_;
};

}  // namespace sj
