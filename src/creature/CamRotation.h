#pragma once
// The orbit settings of MyCamera: what it circles, how far it stays, how it zooms and how
// it turns by itself when left alone. `Arrange` asks it to settle around a new target
// (Rays sets it on a tap).
#include "platform/core/FieldList.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace sj {

struct CamRotation {
    Ref<Transform> targetObject;
    bool Arrange = false;
    float distance = 8;            // from the target's look point
    float minDistance = 3, maxDistance = 20;
    float height = 1;              // the look point above the target's origin
    float orbitSpeed = 0.3f;       // degrees per pixel dragged
    float zoomSpeed = 0.03f;       // units per pixel pinched or right-dragged
    float minPitch = 5, maxPitch = 70;  // degrees above the horizon
    float idleRotationSpeed = 12;  // degrees per second while nobody touches it
    float idleDelay = 3;           // seconds without input before it turns by itself
    bool avoidObstacles = true;    // comes in front of whatever hides the target

    static void DescribeFields(FieldList<CamRotation>& f) {
        f.field("targetObject", &CamRotation::targetObject)
            .field("Arrange", &CamRotation::Arrange)
            .field("distance", &CamRotation::distance)
            .field("minDistance", &CamRotation::minDistance)
            .field("maxDistance", &CamRotation::maxDistance)
            .field("height", &CamRotation::height)
            .field("orbitSpeed", &CamRotation::orbitSpeed)
            .field("zoomSpeed", &CamRotation::zoomSpeed)
            .field("minPitch", &CamRotation::minPitch)
            .field("maxPitch", &CamRotation::maxPitch)
            .field("idleRotationSpeed", &CamRotation::idleRotationSpeed)
            .field("idleDelay", &CamRotation::idleDelay)
            .field("avoidObstacles", &CamRotation::avoidObstacles);
    }
};

}  // namespace sj
