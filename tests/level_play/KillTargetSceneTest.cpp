// The kill-target gameplay scene as shipped: a level won through the stick, every
// environment with its own baked mesh holding the flight points, people who run from the
// crocodile, and the scene ended with people still alive.
#include <set>

#include "KillTargetSceneKit.h"
#include "people/Controller.h"
#include "people/FlightPoints.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/store/Prefs.h"

namespace sj::test {
namespace {

// The animal driven by the tests that leave "Bike" unset; with "Bike" at 2 the environment test
// expects Animal2 in its place.
constexpr const char* kCrocodile = "Animals/Animal0/Crocodile";

// Plays level 8 from briefing to success panel by holding the stick forward, then checks what the
// win pays and saves: coins go from 50 to 250 and the level from 8 to 9.
TEST(KillTargetScene, LevelEightIsWonThroughTheStickCountingTheKillsDown) {
    KillTargetScene scene;
    Prefs::SetInt("levelselected", 8);
    Prefs::SetInt("level", 8);
    Prefs::SetInt("Coins", 50);
    scene.load();
    scene.frames(2);
    EXPECT_EQ(scene.text("Canvas/ObjectivePanel/Objective"), "Kill seven persons.");
    EXPECT_TRUE(scene.shown("Beach/Levels/Level8"));
    EXPECT_FALSE(scene.shown("Beach/Levels/Level7"));
    EXPECT_FALSE(scene.shown("CityEnvironment"));
    scene.tap("Canvas/ObjectivePanel/PlayButton");
    EXPECT_FALSE(scene.shown("Canvas/ObjectivePanel"));
    std::vector<std::string> seen;
    scene.stick(0, 1);
    // Gives up after 14 s of play (420 frames of 1/30 s), so a level that is never won ends in the
    // assertion below instead of looping forever.
    for (int i = 0; i < 30 * 14 && !scene.shown("Canvas/SuccessPanel"); ++i) {
        const std::string kills = scene.text("Canvas/KillBar/Kill");
        // Only changes are recorded, so each count appears once however long it stays on screen.
        // Two kills within one frame would skip a number and fail the comparison below.
        if (seen.empty() || seen.back() != kills) seen.push_back(kills);
        // After 7 s the crocodile has walked far enough; the remaining frames only wait for the
        // panel.
        if (i == 30 * 7) scene.stick(0, 0);
        scene.frames(1);
    }
    ASSERT_TRUE(scene.shown("Canvas/SuccessPanel"));
    // The loop stops as soon as the panel shows, before reading the text of that frame. Had 0 been
    // on screen a frame earlier, it would now be listed twice and the comparison would fail.
    seen.push_back(scene.text("Canvas/KillBar/Kill"));  // the frame of the win shows 0
    EXPECT_EQ(seen, (std::vector<std::string>{"7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(Prefs::GetInt("Coins"), 250);
    EXPECT_EQ(Prefs::GetInt("level"), 9);
    EXPECT_EQ(Time::timeScale(), 0);
    ASSERT_TRUE(GameManager_Quarv::instance);
    EXPECT_EQ(GameManager_Quarv::instance->totalKills, 7);
    // More frames with the panel open must not pay the reward again.
    scene.frames(3);
    EXPECT_EQ(Prefs::GetInt("Coins"), 250);
    // The win left the static time scale at 0, so it is put back before the test ends.
    Time::setTimeScale(1);
}

// Builds a fresh scene for each environment, checks that it alone is shown with its baked mesh
// loaded, then sends a probe agent round the flight points. A failed ASSERT ends the whole test,
// so later environments are then not tried.
TEST(KillTargetScene, EachEnvironmentLoadsItsOwnBakedMeshWithEveryFlightPointReachable) {
    struct Case {
        int level;
        const char* environment;
    };
    const Case cases[] = {{1, "Beach"}, {11, "CityEnvironment"}, {16, "Island_1"}, {17, "Island_2"}, {18, "Island_3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment);
        KillTargetScene scene;
        Prefs::SetInt("levelselected", c.level);
        Prefs::SetInt("Bike", 2);
        scene.load();
        scene.frames(2);
        for (const char* env : {"Beach", "CityEnvironment", "Island_1", "Island_2", "Island_3"})
            EXPECT_EQ(scene.shown(env), std::string(env) == c.environment) << env;
        EXPECT_TRUE(scene.shown("Animals/Animal2/Crocodile"));
        EXPECT_FALSE(scene.shown(kCrocodile));
        auto* surface = scene.find(c.environment)->GetComponent<NavMeshSurface>();
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->state(), NavMeshSurface::State::LoadedBaked) << "bake the scene's meshes again";

        // A fast walker from the animals' start reaches every point people flee to.
        GameObject* probe = scene.engine.createObject("Probe");
        probe->transform().setPosition({-45, 0, -15});
        auto* agent = probe->AddComponent<NavMeshAgent>();
        // Far faster than any walk, to keep the test short: 200 units/s² reaches full speed in 0.2
        // s, and at 40 units/s the 9 s allowed per point cover over 350 units.
        agent->speed = 40;
        agent->acceleration = 200;
        ASSERT_TRUE(agent->isOnNavMesh());
        // Four draws 250 apart, each given to both flight-point functions. The probe is not moved
        // back between points, so every leg starts where the last one ended.
        for (int r : {1, 251, 501, 751}) {
            for (const Vector3& point : {people::controllerFlightPoint(r), people::killTargetFlightPoint(r)}) {
                NavMeshHit hit;
                ASSERT_TRUE(NavMesh::SamplePosition(point, hit, 1.0f, NavMesh::AllAreas)) << point.x << " " << point.z;
                ASSERT_TRUE(agent->SetDestination(point));
                // Height is left out, because the agent's position on the mesh need not have the
                // same y as the point.
                auto distance = [&] {
                    const Vector3 at = probe->transform().position();
                    return Vector3::Distance({at.x, 0, at.z}, {point.x, 0, point.z});
                };
                // Looks at the distance every 10 frames, a third of a second, and stops early on
                // arrival or after 270 frames.
                for (int f = 0; f < 9 * 30 && distance() >= 1.5f; f += 10) scene.frames(10);
                EXPECT_LT(distance(), 1.5f) << point.x << " " << point.z;
            }
        }
    }
}

// Walks the crocodile towards one tourist and checks the three signs of flight in turn: the run
// flag, a destination among the known flight points, and real movement away from the start.
TEST(KillTargetScene, TouristsRunForAFlightPointWhenTheCrocodileComesNear) {
    KillTargetScene scene;
    Prefs::SetInt("levelselected", 4);
    scene.load();
    scene.frames(2);
    scene.tap("Canvas/ObjectivePanel/PlayButton");
    GameObject* tourist = scene.find("Beach/Levels/Level4/Tourist0");
    ASSERT_NE(tourist, nullptr);
    const Vector3 start = tourist->transform().position();
    // Put the crocodile just outside the tourist's danger zone, then walk it in.
    GameObject* croc = scene.find(kCrocodile);
    // With zero angles the crocodile faces +z, so 12 units behind the tourist on that axis puts
    // the tourist straight ahead of it.
    croc->transform().setPosition(start + Vector3{0, 0, -12});
    croc->transform().setEulerAngles({0, 0, 0});
    scene.frames(3);
    // Fails only if the tourist is already running and not idle, which would mean the starting
    // distance was too short to test the approach.
    EXPECT_TRUE(tourist->GetComponent<Animator>()->GetBool("idle") || !tourist->GetComponent<Animator>()->GetBool("run"));
    scene.stick(0, 0.5f);
    scene.run(2);
    scene.stick(0, 0);
    EXPECT_TRUE(tourist->GetComponent<Animator>()->GetBool("run"));
    const Vector3 goal = tourist->GetComponent<NavMeshAgent>()->destination();
    std::set<std::pair<int, int>> points;
    // Points are compared as whole x and z values, without height. The goal is rounded, so a
    // destination set at 19.8 on the mesh still matches a point at 20.
    for (int r : {1, 251, 501, 751}) {
        const Vector3 p = people::controllerFlightPoint(r);
        points.insert({static_cast<int>(p.x), static_cast<int>(p.z)});
    }
    EXPECT_TRUE(points.count({static_cast<int>(std::lround(goal.x)), static_cast<int>(std::lround(goal.z))}))
        << goal.x << ", " << goal.z;
    scene.run(1);
    // The flag and destination could be set on someone who stands still, so the distance covered
    // is checked too.
    EXPECT_GT(Vector3::Distance(tourist->transform().position(), start), 2.0f);
}

// Swaps the scene out in the middle of play, then loads gameplay again in the same engine to see
// that nothing of the first run carries over into the second.
TEST(KillTargetScene, EndingTheSceneWithPeopleStillAliveReadsNothingRemoved) {
    KillTargetScene scene;
    Prefs::SetInt("levelselected", 10);
    scene.load();
    scene.frames(2);
    scene.tap("Canvas/ObjectivePanel/PlayButton");
    scene.stick(0, 1);
    scene.run(3);
    ASSERT_TRUE(GameManager_Quarv::instance);
    // Another scene replaces it, as the pause panel's restart or main menu would.
    ASSERT_EQ(scene.engine.scenes().loadNow(scene.engine.scenes().buildIndexOf("Splash")), "");
    scene.frames(2);
    // The static instance must test false once its scene is gone, not keep pointing at the removed
    // manager.
    EXPECT_FALSE(GameManager_Quarv::instance);
    scene.load();
    scene.frames(2);
    EXPECT_TRUE(GameManager_Quarv::instance);
    EXPECT_EQ(GameManager_Quarv::instance->target, 10);  // a fresh count: the old people counted nothing here
}

}  // namespace
}  // namespace sj::test

namespace sj::test {
namespace {

// Takes the crocodile from sand to sea and back, checking at each stage that clip, sound loop and
// collider change together with `inWater`.
TEST(KillTargetScene, TheCrocodileSwimsInTheSeaAndWalksOnTheSandWithTheirSounds) {
    KillTargetScene scene;
    Prefs::SetInt("levelselected", 1);
    scene.load();
    scene.frames(2);
    scene.tap("Canvas/ObjectivePanel/PlayButton");
    GameObject* croc = scene.find(kCrocodile);
    auto* controller = croc->GetComponent<Human_Controller1>();
    auto* voice = croc->GetComponent<AudioSource>();
    auto* clips = croc->GetComponent<Animation>();
    // On the sand: walking, with the walking loop.
    scene.stick(0, 0.5f);
    scene.run(1);
    EXPECT_FALSE(controller->inWater);
    EXPECT_TRUE(clips->IsPlaying("walk"));
    EXPECT_EQ(voice->clip, controller->walkclip);
    EXPECT_TRUE(voice->isPlaying());
    // Turned about and down the beach into the sea: swimming, lower in the water, with the
    // swim clip, the splash and the swimming loop.
    scene.stick(0, 0);
    croc->transform().setPosition({-45, 0, -52});
    // Half a turn makes forward point to -z, which is out to sea on this beach.
    croc->transform().setEulerAngles({0, 180, 0});
    scene.frames(2);
    scene.stick(0, 0.5f);
    scene.run(3);
    EXPECT_TRUE(controller->inWater);
    EXPECT_TRUE(clips->IsPlaying("swim"));
    EXPECT_EQ(voice->clip, controller->SwimingClip);
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_TRUE(controller->swimparticle && controller->swimparticle->activeSelf());
    // The collider's centre is 0.3 higher than on land (0.9 against 0.6), which lets the body sit
    // that much lower.
    EXPECT_FLOAT_EQ(croc->GetComponent<CapsuleCollider>()->center.y, 0.9f);
    // Back out onto the sand: walking again.
    croc->transform().setEulerAngles({0, 0, 0});
    // The stick is still half forward from the swim, so turning round is enough to head back. Five
    // seconds against three out leave time to get clear of the water.
    scene.run(5);
    EXPECT_FALSE(controller->inWater);
    EXPECT_FLOAT_EQ(croc->GetComponent<CapsuleCollider>()->center.y, 0.6f);
    EXPECT_TRUE(clips->IsPlaying("walk"));
    EXPECT_EQ(voice->clip, controller->walkclip);
}

}  // namespace
}  // namespace sj::test

namespace sj::test {
namespace {

// The time scale of 0 set by the pause outlives the reload, so the briefing has to open and answer
// taps with time stopped, and closing it has to start time again.
TEST(KillTargetScene, ARestartFromThePausePanelPlaysOnOnceTheBriefingIsClosed) {
    KillTargetScene scene;
    Prefs::SetInt("levelselected", 3);
    scene.load();
    scene.frames(2);
    scene.tap("Canvas/ObjectivePanel/PlayButton");
    scene.tap("Canvas/PauseButton");
    EXPECT_TRUE(scene.shown("Canvas/PausePanel"));
    EXPECT_EQ(Time::timeScale(), 0);
    scene.tap("Canvas/PausePanel/RestartButton");  // the scene reloads, still stopped
    scene.frames(2);
    EXPECT_TRUE(scene.shown("Canvas/ObjectivePanel"));
    EXPECT_FALSE(scene.shown("Canvas/PausePanel"));
    EXPECT_EQ(scene.text("Canvas/ObjectivePanel/Objective"), "Kill three person.");
    scene.tap("Canvas/ObjectivePanel/PlayButton");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(scene.shown("Canvas/ObjectivePanel"));
}

}  // namespace
}  // namespace sj::test
