#pragma once
// The crocodile's body trigger (on its child tagged "Body"). Going into water makes the
// crocodile swim and lowers it by moving its capsule's centre to `WaterOffset`; only
// leaving water brings it back on land (`BeachOffset`), so a beach volume inside the
// water does not end the swim. Every water or beach crossing lets the controller start
// the matching movement sound. The body also alarms people: a person with a danger
// zone (a child tagged "people") under a Controller runs off when the body enters the
// zone and halts when it leaves; a route-walking person senses for itself and only gets
// a fresh waypoint when the body leaves its zone. An invisible crocodile alarms nobody,
// though leaving a zone is always seen.
#include "platform/core/ClassRegistry.h"

namespace sj {

class CapsuleCollider;

class Trigger_Quarv : public Component {
public:
    static void Describe(ClassBuilder<Trigger_Quarv>& c);

    float BeachOffset = 0;  // capsule centre height on land, in the capsule's own space
    float WaterOffset = 0;  // the same in water

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void setCapsuleHeight(float y) const;
};

}  // namespace sj
