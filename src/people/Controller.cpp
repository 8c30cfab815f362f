/*
 * Turns a raised alarm flag into a run: Update() clears the flag, draws a flight point, sends the
 * agent there and sets the run pose.
 */
#include "people/Controller.h"

#include "people/FlightPoints.h"
#include "people/PersonPose.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace sj {

void Controller::Describe(ClassBuilder<Controller>& c) {
    c.field("rb", &Controller::rb)
        .field("agent", &Controller::agent)
        .field("anim", &Controller::anim)
        .field("anims", &Controller::anims)
        .field("isDangerAround", &Controller::isDangerAround)
        .field("isDied", &Controller::isDied);
}

void Controller::Awake() {
    agent = GetComponent<NavMeshAgent>();
    anim = GetComponent<Animation>();
    anims = GetComponent<Animator>();
}

bool Controller::ready() const { return agent && enabled() && agent->isOnNavMesh(); }

void Controller::Update() {
    if (isDangerAround) {
        // Cleared at once so one alarm makes one draw; raising it again picks a new point.
        isDangerAround = false;
        Log::Info("running");
        const Vector3 point = people::controllerFlightPoint(people::drawFlightRoll());
        if (ready()) {
            agent->SetDestination(point);
            people::faceTowards(transform(), point);
        }
        if (ready()) agent->Resume();  // the body's leaving may have halted it
        // Set even if ready() refused the destination, so the pose does not depend on the agent.
        people::setPose(anims, false, false, true);
    }
    // Comes after the alarm, so a person alarmed and dead in the same frame still ends with the
    // agent off.
    if (isDied && agent) agent->SetEnabled(false);
}

}  // namespace sj
