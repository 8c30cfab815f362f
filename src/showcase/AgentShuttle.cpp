/*
 * Sends a NavMeshAgent round a list of points. Start aims it at the first point, and Update
 * watches the distance to the current one and moves on through headFor, which keeps next_ and the
 * agent's destination in step.
 */
#include "showcase/AgentShuttle.h"

#include "platform/core/GameObject.h"

namespace sj {

void AgentShuttle::Describe(ClassBuilder<AgentShuttle>& c) {
    c.field("points", &AgentShuttle::points)
        .field("arrivedMarker", &AgentShuttle::arrivedMarker)
        .field("arriveWithin", &AgentShuttle::arriveWithin);
}

void AgentShuttle::Start() { headFor(0); }

void AgentShuttle::Update() {
    NavMeshAgent* agent = GetComponent<NavMeshAgent>();
    if (!agent || points.empty() || !points[next_]) return;
    Vector3 target = points[next_]->position();
    Vector3 here = transform().position();
    // Height is left out, so a point above or below the agent's own origin can still be reached.
    Vector3 flat{target.x - here.x, 0, target.z - here.z};
    if (flat.magnitude() > arriveWithin) return;
    if (next_ + 1 == points.size()) {
        ++laps;
        if (arrivedMarker) arrivedMarker->SetActive(true);
    }
    // The remainder wraps the index: of 3 points, 2 is followed by 0.
    headFor((next_ + 1) % points.size());
}

void AgentShuttle::headFor(size_t index) {
    next_ = index;
    NavMeshAgent* agent = GetComponent<NavMeshAgent>();
    // Start passes 0 even when the list is empty, hence the range check.
    if (agent && index < points.size() && points[index]) agent->SetDestination(points[index]->position());
}

}  // namespace sj
