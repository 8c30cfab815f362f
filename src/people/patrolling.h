#pragma once
// A waypoint volume: a route-walking person who steps into it is sent on. A person on a
// fixed route moves one waypoint on (round to the first after the last), whichever
// waypoint this is; a person on a random route draws the next one.
#include "platform/core/ClassRegistry.h"

namespace sj {

class patrolling : public Component {
public:
    static void Describe(ClassBuilder<patrolling>& c);

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sj
