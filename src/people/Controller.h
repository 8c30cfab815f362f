#pragma once
// A person without a route who stands where the level put them until the crocodile's
// body enters their danger zone (a child volume tagged "people", seen by the body
// trigger). Then they run for one of the level's four flight points, drawn afresh at
// every alarm, and halt where they are when the body leaves the zone. They never walk
// back to where they stood.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"

namespace sj {

class Animation;
class Animator;
class NavMeshAgent;
class Rigidbody;

class Controller : public Component {
public:
    static void Describe(ClassBuilder<Controller>& c);

    Ref<Rigidbody> rb;        // kept for the scene, unused
    Ref<NavMeshAgent> agent;  // taken from this object at creation
    Ref<Animation> anim;      // taken at creation, unused
    Ref<Animator> anims;      // taken at creation: "idle", "walk", "run"
    bool isDangerAround = false;  // raised by the body trigger, handled in the next frame
    bool isDied = false;          // the agent is switched off every frame

    void Awake() override;
    void Update() override;

private:
    bool ready() const;
};

}  // namespace sj
