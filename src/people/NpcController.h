#pragma once
// A person who walks a route of waypoints on the navigation mesh, or stands idle, and
// runs off when the crocodile comes into one of its sensing volumes (ScaredFindDirection
// children). The route is a list of scene objects whose positions are walked to; waypoint
// volumes (`patrolling`) move the person on along it. A flight lasts until a timed call
// brings the person back: "StartPatrolling" 5 s later for a patrolling person, "stop"
// 4 s later for an idle one. Those calls are never cancelled, so a second scare does not
// restart the clock: the first call still ends the second flight when it falls due.
//
// Walking and running differ only in the "walk" and "run" parameters of the state
// machine; the agent keeps the speed the scene gave it.
//
// A route needs one waypoint at least, two when drawn at random: a scene file with a
// shorter one is refused when it loads.
#include <string>
#include <vector>

#include "people/ScaryDirection.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"

namespace sj {

class Animation;
class Animator;
class GameObject;
class NavMeshAgent;
class Rigidbody;

class NpcController : public Component {
public:
    static void Describe(ClassBuilder<NpcController>& c);
    // What is wrong with the route settings, empty when they can be walked.
    static std::string checkRoute(const NpcController& npc);

    Ref<Rigidbody> rb;        // kept for the scene; the person is moved by its agent
    Ref<NavMeshAgent> agent;  // taken from this object at creation
    Ref<Animation> anim;      // taken at creation, unused
    Ref<Animator> anims;      // taken at creation: "idle", "walk", "run"
    bool isDangerAround = false;  // kept for the scene, unused here
    bool isDied = false;          // the agent is switched off every frame
    bool patrolling = false;      // walks its route; otherwise stands until scared
    bool RandomPath = false;      // waypoints drawn at random instead of in order
    std::vector<Ref<GameObject>> WayPoint;
    int path = 0;      // the waypoint walked to
    int old_path = 0;  // the last random choice, never drawn twice running
    float distance = 0, radius = 0;  // kept for the scene, unused

    // Heads for the next waypoint, or shows the idle pose for a person who does not
    // patrol. Needs an enabled controller and an agent on the mesh.
    void StartPatrolling();
    // Runs for the spot 110 units from the level's origin along the person's own axis
    // for `direction` (the mesh point within 20 units of it), and schedules the return.
    void RunScared(ScaryDirection direction);
    // The end of an idle person's flight: halts where it got to, in the idle pose.
    void stop();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool ready() const;
    int routeLength() const { return static_cast<int>(WayPoint.size()); }
};

}  // namespace sj
