/*
 * Walks agents over flat ground baked in code and checks where they end up, what they report on
 * the way and how they behave when halted, disabled, moved by hand or paused. A test adds an
 * agent, sets a destination, steps the engine in frames of 0.02 seconds and then reads the
 * transform and the path state. Later tests make their own engine and world, because they need a
 * larger ground, a second run from scratch, a chosen order of destruction or no world at all. The
 * last group checks when agents are stepped in full and when cheaply.
 */
#include <cmath>

#include "NavTestSupport.h"
#include "platform/nav/NavMesh.h"

namespace sj::test {
namespace {

class Agent : public NavScene {
protected:
    // The ground is baked before a test body runs, so an agent added there finds a mesh to stand
    // on at once.
    void SetUp() override { addGround(engine); }
};

TEST_F(Agent, ReachesItsDestinationAndComesToRestAtItsStoppingDistance) {
    const Vector3 goal{8, 0, 3};
    for (float stopping : {0.0f, 1.5f, 4.0f}) {
        SCOPED_TRACE(stopping);
        NavMeshAgent* agent = addAgent(engine, {-8, 0, -3});
        agent->stoppingDistance = stopping;
        ASSERT_TRUE(agent->isOnNavMesh());
        ASSERT_TRUE(agent->SetDestination(goal));
        // The way is sqrt(16^2 + 6^2), about 17.1 units, or 5 seconds at 3.5 per second, so 8
        // seconds leave time to brake and settle.
        runSeconds(engine, 8);
        const Vector3 rest = agent->transform().position();
        // Rest is measured from the goal itself: with a stopping distance of 4 the agent must
        // stand 3.75 to 4.25 short of it.
        EXPECT_NEAR(flatDistance(rest, goal), stopping, 0.25f);
        EXPECT_LE(agent->remainingDistance(), stopping + 0.05f);
        EXPECT_TRUE(agent->hasPath());
        EXPECT_LT(agent->velocity().magnitude(), 0.05f);
        // Heading for the goal, it turned to face the way it went.
        EXPECT_GT(Vector3::Dot(agent->transform().forward(), (goal - Vector3{-8, 0, -3}).normalized()), 0.9f);
        runSeconds(engine, 1);
        EXPECT_LT(flatDistance(agent->transform().position(), rest), 0.02f) << "it creeps on";
        Destroy(&agent->gameObject());
        // This frame runs after Destroy and before the next round puts a new agent on the same
        // spot, since agents sharing a spot push each other away.
        engine.frame(0.02);
    }
}

TEST_F(Agent, ReportsItsProgressWhileWalking) {
    NavMeshAgent* agent = addAgent(engine, {-8, 0, 0});
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    // Without a path, the destination reads as the agent's own position and the remaining distance
    // as 0.
    EXPECT_EQ(agent->destination(), agent->transform().position());
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    // Setting a destination only asks for a path. It is still pending until frames have run,
    // although destination() already gives the new goal.
    EXPECT_TRUE(agent->pathPending());
    EXPECT_NEAR(agent->destination().x, 8, 0.01f);
    runSeconds(engine, 1);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    const float x = agent->transform().position().x;
    // At an acceleration of 8 it reaches 3.5 after 0.44 seconds and 0.77 units, then covers about
    // 1.96 more, which puts it near x = -5.3.
    EXPECT_GT(x, -6.5f);  // accelerated to near its speed of 3.5
    // The way is straight and level, so the distance left along the path equals the gap in x.
    EXPECT_NEAR(agent->remainingDistance(), 8 - x, 0.1f);
    EXPECT_NEAR(agent->velocity().x, agent->speed, 0.3f);
}

using Obstacle = NavScene;

TEST_F(Obstacle, AgentsWalkAroundIt) {
    GameObject* wall = engine.createObject("Wall");
    wall->AddComponent<NavMeshObstacle>()->size = {1, 3, 14};  // x in [-0.5, 0.5], z in [-7, 7]
    // The ground comes after the wall because it bakes as soon as it is added, and the obstacle
    // must be there by then to be cut out.
    addGround(engine);
    NavMeshAgent* agent = addAgent(engine, {-6, 0, 0});
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    float widest = 0;
    // 500 frames are 10 seconds. Round one end of the wall the way is about 20 units, or 6 seconds
    // at 3.5.
    for (int i = 0; i < 500; ++i) {
        engine.frame(0.02);
        const Vector3 p = agent->transform().position();
        // An agent of radius 0.5 touches the wall when its centre is within 1 of x = 0. Inside
        // that band, less 0.05 of slack, it may only be beyond the wall's ends.
        if (std::fabs(p.x) < 0.5f + agent->radius - 0.05f) {
            EXPECT_GT(std::fabs(p.z), 7.0f) << "walked through the wall at frame " << i;
        }
        // Keeps the largest sideways distance, which proves after the loop that the agent did go
        // round an end.
        widest = std::max(widest, std::fabs(p.z));
    }
    EXPECT_LT(flatDistance(agent->transform().position(), {6, 0, 0}), 0.2f);
    EXPECT_GT(widest, 7.0f);
    NavMeshHit hit;
    // The wall's faces are 0.5 from the origin, so a search of 0.5 must not find any ground.
    EXPECT_FALSE(nav.samplePosition({0, 0, 0}, hit, 0.5f, -1)) << "the wall's footprint is cut out";
}

TEST_F(Agent, StopHaltsItAndResumeCarriesOnToTheSameDestination) {
    NavMeshAgent* agent = addAgent(engine, {-8, 0, 0});
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    runSeconds(engine, 1);
    agent->isStopped = true;
    runSeconds(engine, 1);  // 3.5 units per second brake to rest within half a second at 8
    const Vector3 halted = agent->transform().position();
    EXPECT_LT(agent->velocity().magnitude(), 0.01f);
    runSeconds(engine, 1);
    EXPECT_LT(flatDistance(agent->transform().position(), halted), 0.01f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->destination().x, 8, 0.01f);
    // It braked near x = -4.5, so about 12.5 units are left. A halt must not count as an arrival,
    // which would bring this down to 0.
    EXPECT_GT(agent->remainingDistance(), 5.0f);

    agent->isStopped = false;
    runSeconds(engine, 6);
    EXPECT_LT(flatDistance(agent->transform().position(), {8, 0, 0}), 0.2f);
}

TEST_F(Agent, DisabledOrInactiveAgentDoesNotMoveAndForgetsItsPath) {
    // Both ways of switching off must act alike, so each round undoes exactly the switch it made.
    for (bool byObject : {false, true}) {
        SCOPED_TRACE(byObject ? "object inactive" : "agent disabled");
        NavMeshAgent* agent = addAgent(engine, {-8, 0, 0});
        ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
        runSeconds(engine, 0.5);
        const Vector3 held = agent->transform().position();
        if (byObject)
            agent->gameObject().SetActive(false);
        else
            agent->SetEnabled(false);
        EXPECT_FALSE(agent->isOnNavMesh());
        // An agent that is switched off has no place on the mesh and refuses a new destination
        // instead of keeping it for later.
        EXPECT_FALSE(agent->SetDestination({8, 0, 5}));
        runSeconds(engine, 2);
        // Compared exactly, without a tolerance: nothing may write the position while the agent is
        // off.
        EXPECT_EQ(agent->transform().position(), held);

        if (byObject)
            agent->gameObject().SetActive(true);
        else
            agent->SetEnabled(true);
        EXPECT_TRUE(agent->isOnNavMesh());
        EXPECT_FALSE(agent->hasPath());
        // Time has to pass here, as an agent that still held its old destination would only show
        // it by walking off.
        runSeconds(engine, 1);
        EXPECT_LT(flatDistance(agent->transform().position(), held), 0.01f);
        Destroy(&agent->gameObject());
        engine.frame(0.02);
    }
}

TEST_F(Agent, OffTheMeshItSaysSoAndWarpOrAMoveByHandPutsItBack) {
    LogCapture log;
    // The ground ends at x = 10, so this agent starts 30 units away from any mesh.
    NavMeshAgent* agent = addAgent(engine, {40, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    EXPECT_TRUE(log.contains("Walker: SetDestination needs"));
    runSeconds(engine, 0.5);
    EXPECT_EQ(agent->transform().position(), (Vector3{40, 0, 0}));

    EXPECT_TRUE(agent->Warp({2, 0, 2}));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(flatDistance(agent->transform().position(), {2, 0, 2}), 0.01f);
    // The ground ends at z = 10. A failed warp does not leave the agent on its old place on the
    // mesh: it is off the mesh afterwards.
    EXPECT_FALSE(agent->Warp({2, 0, 30}));
    EXPECT_FALSE(agent->isOnNavMesh());

    agent->transform().setPosition({-3, 0, 1});
    // A position set by hand is taken up during a frame, so one has to run before the agent is
    // back on the mesh.
    engine.frame(0.02);
    EXPECT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({5, 0, 1}));
    runSeconds(engine, 0.5);
    // Moved by hand while walking: it goes on from there to the same destination.
    agent->transform().setPosition({-5, 0, -5});
    runSeconds(engine, 6);
    EXPECT_LT(flatDistance(agent->transform().position(), {5, 0, 1}), 0.2f);
}

TEST_F(Agent, PausedTimeFreezesEveryAgent) {
    NavMeshAgent* walker = addAgent(engine, {-8, 0, 0}, "A");
    ASSERT_TRUE(walker->SetDestination({8, 0, 0}));
    // Two agents on one spot would push apart if the crowd stepped.
    NavMeshAgent* left = addAgent(engine, {0, 0, 5}, "B");
    runSeconds(engine, 0.5);
    // C is added only now, 0.3 from B. Had it been there during the half second before, the two
    // would already have moved apart, and the pause would have nothing to hold back.
    NavMeshAgent* right = addAgent(engine, {0.3f, 0, 5}, "C");
    const Vector3 w = walker->transform().position(), l = left->transform().position(),
                  r = right->transform().position();
    engine.time().setTimeScale(0);
    // The frames still run with 0.02 seconds each; only the time scale of 0 keeps the agents
    // still, so the positions must match exactly.
    runSeconds(engine, 2);
    EXPECT_EQ(walker->transform().position(), w);
    EXPECT_EQ(left->transform().position(), l);
    EXPECT_EQ(right->transform().position(), r);
    engine.time().setTimeScale(1);
    runSeconds(engine, 0.5);
    EXPECT_GT(walker->transform().position().x, w.x + 1);
    // From 0.3 to more than 0.5 apart shows that the crowd steps again, and that the pair would
    // have moved during the pause had it been stepped.
    EXPECT_GT(flatDistance(left->transform().position(), right->transform().position()), 0.5f);
}

TEST_F(Agent, AgentsWalkingHeadOnPassEachOther) {
    NavMeshAgent* a = addAgent(engine, {-8, 0, 0}, "A");
    NavMeshAgent* b = addAgent(engine, {8, 0, 0}, "B");
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    ASSERT_TRUE(b->SetDestination({-8, 0, 0}));
    // Starts above any distance possible on a ground 20 wide, so the first frame replaces it.
    float closest = 100;
    for (int i = 0; i < 400; ++i) {
        engine.frame(0.02);
        closest = std::min(closest, flatDistance(a->transform().position(), b->transform().position()));
    }
    EXPECT_GT(closest, 0.8f);  // two radii of 0.5, give or take a little squeeze
    EXPECT_LT(flatDistance(a->transform().position(), {8, 0, 0}), 0.3f);
    EXPECT_LT(flatDistance(b->transform().position(), {-8, 0, 0}), 0.3f);
}

TEST(AgentCrowd, GrowsForManyAgentsAndBigOnesWithoutLosingAnyoneUnderWay) {
    registerNavClasses();
    Engine engine;
    NavigationWorld nav(engine);
    addGround(engine, 40);
    NavMeshAgent* first = addAgent(engine, {-15, 0, -15}, "First");
    ASSERT_TRUE(first->SetDestination({15, 0, -15}));
    runSeconds(engine, 1);
    const float before = first->transform().position().x;
    std::vector<NavMeshAgent*> crowd;
    // Ten columns and eight rows, 2.5 apart: x runs from -12 to 10.5 and z from -6 to 11.5. That
    // leaves the first agent's lane at z = -15 and the big one's at z = 15 free.
    for (int i = 0; i < 80; ++i)
        crowd.push_back(addAgent(engine, {-12.0f + 2.5f * static_cast<float>(i % 10), 0,
                                          -6.0f + 2.5f * static_cast<float>(i / 10)}));
    NavMeshAgent* big = addAgent(engine, {0, 0, 15}, "Big");
    big->radius = 1.5f;  // bigger than the crowd was made for: placed again, in a new crowd
    big->SetEnabled(false);
    big->SetEnabled(true);
    // The 80 of the grid, the first and the big one. Both counts must agree, so nobody was dropped
    // from the mesh while the crowd grew.
    EXPECT_EQ(nav.agentCount(), 82);
    EXPECT_EQ(nav.agentsOnMesh(), 82);
    for (NavMeshAgent* a : crowd) EXPECT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(big->SetDestination({10, 0, 15}));
    runSeconds(engine, 8);
    // Proves that the first agent was already walking before the others came, without which the
    // next check would say nothing about agents under way.
    EXPECT_GT(before, -14.0f);
    // 30 units at 3.5 per second take about 8.6 of the 9 seconds run, so a lost destination or a
    // longer halt while the crowd grew would leave it short.
    EXPECT_LT(flatDistance(first->transform().position(), {15, 0, -15}), 0.3f);
    EXPECT_LT(flatDistance(big->transform().position(), {10, 0, 15}), 1.0f);
}

TEST(AgentRuns, TheSameSceneMovesTheSameWayEveryTime) {
    auto run = [] {
        // Each run builds its own engine and world, so no state carries over from the first to the
        // second.
        registerNavClasses();
        Engine engine;
        NavigationWorld nav(engine);
        addGround(engine);
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 6; ++i) {
            // Starts and goals mirror each other, from (-8, -6) to (6, 6) for the first and (-3,
            // 4) to (1, -4) for the last, so the ways cross near the middle and the agents have to
            // avoid each other.
            agents.push_back(addAgent(engine, {-8.0f + static_cast<float>(i), 0, -6.0f + 2.0f * static_cast<float>(i)}));
            agents.back()->SetDestination({6.0f - static_cast<float>(i), 0, 6.0f - 2.0f * static_cast<float>(i)});
        }
        runSeconds(engine, 3);
        std::vector<Vector3> out;
        // Positions are copied out because the agents end with the engine when the lambda returns.
        for (auto* a : agents) out.push_back(a->transform().position());
        return out;
    };
    // Compares floats exactly: the smallest difference in the order or size of the steps would
    // show.
    EXPECT_EQ(run(), run());
}

TEST(AgentLifetimes, EitherTheEngineOrTheWorldMayGoFirst) {
    registerNavClasses();
    {
        // Held by pointers so that each block can choose which of the two is destroyed first.
        auto engine = std::make_unique<Engine>();
        auto nav = std::make_unique<NavigationWorld>(*engine);
        addGround(*engine);
        addAgent(*engine, {0, 0, 0})->SetDestination({5, 0, 5});
        engine->frame(0.02);
        engine.reset();  // removes the agent and the surface, then tells the world
        nav.reset();
    }
    {
        auto engine = std::make_unique<Engine>();
        auto nav = std::make_unique<NavigationWorld>(*engine);
        addGround(*engine);
        NavMeshAgent* agent = addAgent(*engine, {0, 0, 0});
        agent->SetDestination({5, 0, 5});
        engine->frame(0.02);
        nav.reset();
        // The agent outlives the world here and must answer as one off the mesh, without reaching
        // for what is gone.
        EXPECT_FALSE(agent->isOnNavMesh());
        EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
        engine->frame(0.02);  // the engine no longer calls the world
    }
}

TEST(AgentWithoutWorld, StaysOffTheMeshAndSaysWhy) {
    // Made before the agent, since the message is logged while the component is being added.
    LogCapture log;
    Engine engine;
    NavMeshAgent* agent = addAgent(engine, {0, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(log.contains("needs a NavigationWorld"));
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    EXPECT_FALSE(agent->Warp({1, 0, 1}));
}

// Agents far from the player and out of the main camera's view are stepped the cheap way;
// the player stands at the origin with the camera behind it looking along +z.
class Attention : public NavScene {
protected:
    void SetUp() override {
        // 150 wide means 75 to each side, enough for the agents placed 60 and 70 units from the
        // player.
        NavMeshSurface* ground = addGround(engine, 150.0f);
        ground->voxelSize = 0.5f;
        // addGround has already baked with its finer grid when it returns. Switching the object
        // off and on makes the surface bake again with the new voxel size.
        ground->gameObject().SetActive(false);
        ground->gameObject().SetActive(true);
    }
    void addWatchers() {
        GameObject* player = engine.createObject("Crocodile");
        player->tag = "Player";
        GameObject* camera = engine.createObject("Camera");
        camera->tag = "MainCamera";
        camera->transform().setPosition({0, 5, -8});
    }
};

TEST_F(Attention, OnlyAgentsFarFromThePlayerAndOutOfViewAreSteppedCheaply) {
    // An agent is stepped cheaply only when both conditions hold. The one at z = 60 is far but in
    // view, the one at z = -30 is out of view but near, and (60, -20) is 63 from the player and
    // behind the camera, so it is not watched.
    const struct {
        Vector3 at;
        bool watched;
    } cases[] = {
        {{0, 0, 60}, true},     // far ahead, in view
        {{0, 0, -60}, false},   // far behind the camera
        {{60, 0, -20}, false},  // far off to the side
        {{0, 0, -30}, true},    // behind, but near the player
        {{25, 0, 25}, true},    // near and in view
    };
    std::vector<NavMeshAgent*> agents;
    for (const auto& c : cases) agents.push_back(addAgent(engine, c.at));
    runSeconds(engine, 0.1);
    for (NavMeshAgent* a : agents) EXPECT_TRUE(a->isWatched()) << "no player: every agent in full";
    addWatchers();
    runSeconds(engine, 1.1);  // watchers are looked for once a second
    for (size_t i = 0; i < agents.size(); ++i)
        EXPECT_EQ(agents[i]->isWatched(), cases[i].watched) << cases[i].at.x << " " << cases[i].at.z << " now at " << agents[i]->transform().position().x << " " << agents[i]->transform().position().z;
}

TEST_F(Attention, ASleepingAgentKeepsWalkingAndWakesBeforeItComesNear) {
    addWatchers();
    NavMeshAgent* agent = addAgent(engine, {0, 0, -70});
    // 65 units at 6 per second take about 11 seconds, well inside the 16 seconds of the loop
    // below.
    agent->speed = 6;
    runSeconds(engine, 0.1);
    ASSERT_FALSE(agent->isWatched());
    ASSERT_TRUE(agent->SetDestination({0, 0, -5}));
    // A negative value means it has not woken yet; after that the first distance is kept.
    float wokeAt = -1;
    for (int i = 0; i < 800 && agent->remainingDistance() > 0.1f; ++i) {
        engine.frame(0.02);
        // The player stands at the origin, so the length of the position is the distance to the
        // player.
        const float distance = agent->transform().position().magnitude();
        if (agent->isWatched() && wokeAt < 0) wokeAt = distance;
        if (wokeAt >= 0) {
            EXPECT_TRUE(agent->isWatched()) << "it went back to sleep at " << distance;
        }
    }
    EXPECT_NEAR(agent->transform().position().z, -5, 0.3f) << "a sleeping agent still arrives";
    // It must wake at 40 units. A frame moves it 0.12 at this speed, so the half unit either way
    // allows for about four frames.
    EXPECT_GE(wokeAt, 39.5f);
    EXPECT_LE(wokeAt, 40.5f);
    // Walking off again, it stays awake in the slack past the waking distance.
    ASSERT_TRUE(agent->SetDestination({0, 0, -46}));
    // 41 units at 6 per second take about 7 seconds, so it has stood at 46 for a while when this
    // is checked.
    runSeconds(engine, 12);
    EXPECT_TRUE(agent->isWatched());
    ASSERT_TRUE(agent->SetDestination({0, 0, -60}));
    runSeconds(engine, 6);
    // Awake at 46 and asleep at 60: the limit for falling asleep lies between them, above the 40
    // for waking, so an agent near one limit does not switch back and forth.
    EXPECT_FALSE(agent->isWatched());
}

}  // namespace
}  // namespace sj::test
