// Route-walking people: how they choose waypoints, how a scare sends them off and how
// the timed returns bring them back.
#include <set>

#include "PeopleKit.h"
#include "people/NpcController.h"
#include "people/patrolling.h"
#include "platform/physics/CapsuleCollider.h"

namespace sj::test {
namespace {

// Tests route walkers on a flat mesh by giving them waypoints, waking them and reading the chosen
// index, the agent's destination and the pose. `path` holds the current index and `old_path` the
// last choice, which a random draw avoids; waking draws a random start, so tests that need a known
// index write it afterwards. RunScared replaces the destination at once and schedules a timed
// call: walkers go back to the route after five seconds, idle people halt after four. A second
// scare adds its own call and does not cancel the first.
class Npc : public PeopleScene {
protected:
    void SetUp() override { ground(300); }

    NpcController* walker(int waypointCount, bool random, bool patrols = true) {
        auto* npc = person<NpcController>({0, 0, 0});
        // Waypoint i stands at (10 + 5i, 0, -10 + 3i): (10, 0, -10), (15, 0, -7), (20, 0, -4) and
        // so on. Neighbours lie more than 5 apart, so the 0.3 tolerance of headingFor cannot
        // confuse two of them.
        for (int i = 0; i < waypointCount; ++i)
            npc->WayPoint.emplace_back(waypoint({static_cast<float>(10 + 5 * i), 0, static_cast<float>(-10 + 3 * i)}));
        npc->RandomPath = random;
        npc->patrolling = patrols;
        return npc;
    }
    static Vector3 waypointOf(const NpcController* npc, int i) {
        return npc->WayPoint[static_cast<size_t>(i)]->transform().position();
    }
    static bool headingFor(const NpcController* npc, const Vector3& goal) {
        return flatDistance(agentOf(npc).destination(), goal) < 0.3f;
    }
};

TEST_F(Npc, TwoRandomWaypointsAlternate) {
    for (int first : {0, 1}) {
        SCOPED_TRACE(first);
        NpcController* npc = walker(2, true);
        wake(npc);
        // Written after waking, which picks a start of its own. With 0 as the last choice the
        // sequence is 1, 0, 1, 0, 1, 0; with 1 it is 0, 1, 0, 1, 0, 1.
        npc->old_path = first;
        std::vector<int> seen;
        for (int i = 0; i < 6; ++i) {
            npc->StartPatrolling();
            seen.push_back(npc->path);
            EXPECT_EQ(npc->old_path, npc->path);
            EXPECT_TRUE(headingFor(npc, waypointOf(npc, npc->path)));
        }
        const int a = first == 0 ? 1 : 0, b = 1 - a;
        EXPECT_EQ(seen, (std::vector<int>{a, b, a, b, a, b}));
    }
}

TEST_F(Npc, ARandomDrawNeverPicksTheLastWaypointNorTheSameOneTwice) {
    for (int count : {3, 4, 6}) {
        SCOPED_TRACE(count);
        NpcController* npc = walker(count, true);
        wake(npc);
        std::set<int> chosen;
        // The start chosen on waking is the first one the draw has to avoid.
        int last = npc->old_path;
        for (int i = 0; i < 300; ++i) {
            npc->StartPatrolling();
            EXPECT_NE(npc->path, count - 1);
            EXPECT_NE(npc->path, last);
            last = npc->path;
            chosen.insert(npc->path);
        }
        EXPECT_EQ(static_cast<int>(chosen.size()), count - 1);  // all the others do come up
    }
}

TEST_F(Npc, CreationMayStartAnywhereOnTheRoute) {
    std::set<int> starts;
    for (int i = 0; i < 60; ++i) {
        NpcController* npc = walker(4, false);
        wake(npc);
        EXPECT_EQ(npc->path, npc->old_path);
        starts.insert(npc->path);
    }
    // Unlike the later random draws, the start can also be the last waypoint, index 3.
    EXPECT_EQ(starts, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(Npc, WaypointVolumesWalkAFixedRouteRoundAndRound) {
    PeopleLog log;
    NpcController* npc = walker(4, false);
    wake(npc);
    npc->path = 0;
    auto* volume = engine.createObject("Volume")->AddComponent<patrolling>();
    auto* body = npc->gameObject().GetComponent<CapsuleCollider>();
    if (!body) body = npc->gameObject().AddComponent<CapsuleCollider>();
    std::vector<int> visited;
    for (int i = 0; i < 5; ++i) {
        volume->OnTriggerEnter(*body);
        visited.push_back(npc->path);
        EXPECT_TRUE(headingFor(npc, waypointOf(npc, npc->path)));
        EXPECT_TRUE(pose(npc, "walk"));
    }
    // The entries step from 0 to 1, 2 and 3, wrap to 0 and step to 1 again. Index 1 is reached
    // twice, 3 once and 0 by one reset, which the log counts below repeat.
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(log.count("increase1"), 2);
    EXPECT_EQ(log.count("increase3"), 1);
    EXPECT_EQ(log.count("reset0"), 1);

    // Only a person tagged "Human" with its own controller is moved on.
    npc->gameObject().tag = "Untagged";
    volume->OnTriggerEnter(*body);
    EXPECT_EQ(npc->path, 1);
}

TEST_F(Npc, WithoutAReadyAgentStartingDoesNothing) {
    struct Case {
        const char* what;
        void (*spoil)(NpcController*);
    };
    const Case cases[] = {
        {"controller disabled", [](NpcController* n) { n->SetEnabled(false); }},
        {"agent disabled", [](NpcController* n) { agentOf(n).SetEnabled(false); }},
        {"off the mesh", [](NpcController* n) { agentOf(n).Warp({500, 0, 500}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NpcController* npc = walker(3, false);
        wake(npc);
        npc->StartPatrolling();
        // The course and the walk pose left by the first start are cleared, so whatever shows up
        // after the spoiling would come from the later calls.
        agentOf(npc).ResetPath();
        auto* machine = npc->gameObject().GetComponent<Animator>();
        machine->SetBool("walk", false);
        c.spoil(npc);
        npc->StartPatrolling();
        npc->stop();
        EXPECT_FALSE(agentOf(npc).hasPath() && agentOf(npc).isOnNavMesh());
        EXPECT_FALSE(machine->GetBool("walk"));
        EXPECT_FALSE(machine->GetBool("idle"));
    }
}

TEST_F(Npc, AnIdlePersonFleesAndStopsFourSecondsLaterWhereverItGot) {
    NpcController* npc = walker(2, false, /*patrols=*/false);
    wake(npc);
    npc->transform().setEulerAngles({0, 0, 0});
    seconds(0.1);
    EXPECT_TRUE(pose(npc, "idle"));
    EXPECT_FALSE(pose(npc, "walk"));
    const Vector3 start = npc->transform().position();

    npc->RunScared(ScaryDirection::Forward);  // facing +z: the spot (0, 0, 110)
    EXPECT_TRUE(pose(npc, "run"));
    EXPECT_FALSE(pose(npc, "idle"));
    EXPECT_TRUE(headingFor(npc, {0, 0, 110}));
    // The halt comes at four seconds: still running at 3.9, stopped with the idle pose at 4.1.
    seconds(3.9);
    EXPECT_FALSE(agentOf(npc).isStopped);
    EXPECT_TRUE(pose(npc, "run"));
    seconds(0.2);
    EXPECT_TRUE(agentOf(npc).isStopped);
    EXPECT_TRUE(pose(npc, "idle"));
    EXPECT_FALSE(pose(npc, "run"));
    const Vector3 halted = npc->transform().position();
    EXPECT_GT(flatDistance(halted, start), 5);  // it got somewhere
    seconds(3);
    EXPECT_LT(flatDistance(npc->transform().position(), halted), 1.5f);  // and does not walk back
    EXPECT_TRUE(headingFor(npc, {0, 0, 110}));  // its destination is kept

    // Scared again, it is resumed.
    npc->RunScared(ScaryDirection::Backward);
    // The new spot is (0, 0, -110) although the person has moved by now: the 110 are counted from
    // the world's origin along its axis, not from where it stands.
    EXPECT_FALSE(agentOf(npc).isStopped);
    EXPECT_TRUE(headingFor(npc, {0, 0, -110}));
}

TEST_F(Npc, EachDirectionRunsAlongThePersonsOwnAxisAndSetsUpTheReturn) {
    struct Case {
        ScaryDirection direction;
        Vector3 spot;  // for a person turned to face +x
        bool redrawsPath;
    };
    // Facing +x after a turn of 90 degrees, right is -z and left is +z. Running forward keeps the
    // index; the other three directions redraw it.
    const Case cases[] = {
        {ScaryDirection::Forward, {110, 0, 0}, false},
        {ScaryDirection::Backward, {-110, 0, 0}, true},
        {ScaryDirection::Right, {0, 0, -110}, true},
        {ScaryDirection::Left, {0, 0, 110}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        bool redrawn = false;
        for (int attempt = 0; attempt < 20 && !redrawn; ++attempt) {
            NpcController* npc = walker(5, false);
            wake(npc);
            npc->transform().setEulerAngles({0, 90, 0});
            npc->path = 4;  // the last: never the result of the redraw
            npc->RunScared(c.direction);
            EXPECT_TRUE(headingFor(npc, c.spot));
            EXPECT_TRUE(pose(npc, "run"));
            if (c.redrawsPath) {
                EXPECT_LT(npc->path, 4);
                redrawn = npc->path != 4;
            } else {
                EXPECT_EQ(npc->path, 4);
                redrawn = true;
            }
            // The index is settled when the scare happens, so this value already tells which
            // waypoint the return at five seconds heads for.
            const int next = npc->path;
            seconds(4.9);
            EXPECT_TRUE(pose(npc, "run"));
            seconds(0.2);
            EXPECT_TRUE(pose(npc, "walk"));
            EXPECT_FALSE(pose(npc, "run"));
            EXPECT_TRUE(headingFor(npc, waypointOf(npc, next)));
            Destroy(&npc->gameObject());
        }
        EXPECT_TRUE(redrawn);
    }
}

TEST_F(Npc, ARandomRouteKeepsItsIndexWhenScared) {
    NpcController* npc = walker(3, true);
    wake(npc);
    const int before = npc->path;
    // On a fixed route a scare to the left redraws the index; on a random one it stays.
    npc->RunScared(ScaryDirection::Left);
    EXPECT_EQ(npc->path, before);
}

TEST_F(Npc, TheFirstReturnCallEndsASecondFlightEarly) {
    NpcController* npc = walker(3, false);
    wake(npc);
    npc->transform().setEulerAngles({0, 0, 0});
    npc->RunScared(ScaryDirection::Forward);  // returns at 5 s
    seconds(3);
    // Read before the scare, since the agent turns as it runs. The person's position is not added,
    // which matches a spot measured from the origin.
    const Vector3 back = npc->transform().forward() * -110.0f;
    npc->RunScared(ScaryDirection::Backward);  // would return at 8 s
    EXPECT_TRUE(headingFor(npc, {back.x, 0, back.z}));
    seconds(1.9);
    EXPECT_TRUE(pose(npc, "run"));
    seconds(0.2);  // 5 s after the first scare, 2 s after the second
    EXPECT_TRUE(pose(npc, "walk"));
    EXPECT_TRUE(headingFor(npc, waypointOf(npc, npc->path)));
    // The second call still comes, 5 s after its scare, and keeps it on the route.
    seconds(3);
    EXPECT_TRUE(pose(npc, "walk"));
    EXPECT_TRUE(headingFor(npc, waypointOf(npc, npc->path)));
}

TEST_F(Npc, ASpotFarFromTheMeshLeavesTheOldCourseInTheRunningPose) {
    // A second, narrow world: ground 60 wide, so 110 out is 80 from its edge.
    Engine small;
    PhysicsWorld smallPhysics{small};
    NavigationWorld smallNav{small};
    GameObject* g = small.createObject("Ground");
    // The object stays off while its parts are added, so the surface wakes with its source already
    // in place. The person below is put together the same way, with its waypoint set before it
    // wakes.
    g->SetActive(false);
    g->AddComponent<NavMeshSurface>()->voxelSize = 0.5f;
    g->AddComponent<NavMeshSource>()->boxes.push_back({{0, -0.5f, 0}, {60, 1, 60}});
    g->SetActive(true);
    GameObject* w = small.createObject("W");
    w->transform().setPosition({10, 0, 10});
    GameObject* p = small.createObject("P");
    p->SetActive(false);
    p->AddComponent<NavMeshAgent>();
    addPoseParameters(*p->AddComponent<Animator>());
    auto* npc = p->AddComponent<NpcController>();
    npc->patrolling = true;
    npc->WayPoint.emplace_back(w);
    p->SetActive(true);
    small.frame(0.02);
    ASSERT_TRUE(headingFor(npc, {10, 0, 10}));
    npc->RunScared(ScaryDirection::Forward);
    EXPECT_TRUE(pose(npc, "run"));
    // No place on the mesh is near enough to the spot, so the old destination stays although the
    // pose has changed.
    EXPECT_TRUE(headingFor(npc, {10, 0, 10}));
    for (int i = 0; i < 400; ++i) small.frame(0.02);  // 8 s: no return was scheduled
    EXPECT_TRUE(pose(npc, "run"));
    EXPECT_FALSE(pose(npc, "walk"));
}

TEST_F(Npc, ADeadPersonsAgentIsSwitchedOffEveryFrame) {
    NpcController* npc = walker(2, false);
    wake(npc);
    npc->isDied = true;
    frames(1);
    EXPECT_FALSE(agentOf(npc).enabled());
    // Switched back on by hand to show that the check repeats in later frames and is not done
    // once.
    agentOf(npc).SetEnabled(true);
    frames(1);
    EXPECT_FALSE(agentOf(npc).enabled());
}

}  // namespace
}  // namespace sj::test

namespace sj::test {
namespace {

TEST_F(Npc, ACopyOfAPlacedWalkerKeepsTheRouteOfItsLevel) {
    // A level may keep an inactive walker as the model that its spawns copy: the route
    // lies outside the copied person, so every copy walks the same waypoints.
    NpcController* model = walker(3, false);  // never woken
    GameObject* copy = Instantiate(model->gameObject(), Vector3{5, 0, 5}, Quaternion::identity());
    auto* npc = copy->GetComponent<NpcController>();
    ASSERT_NE(npc, nullptr);
    ASSERT_EQ(npc->WayPoint.size(), 3u);
    // Pointers are compared, not positions: the copy must refer to the same waypoint objects, not
    // to duplicates of them.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(npc->WayPoint[i].get(), waypoints[i]);
    // The copy of an inactive model is inactive too and starts walking after this call.
    copy->SetActive(true);
    frames(1);
    EXPECT_TRUE(pose(npc, "walk"));
    EXPECT_TRUE(headingFor(npc, waypointOf(npc, npc->path)));
}

}  // namespace
}  // namespace sj::test
