#include <gtest/gtest.h>

#include "effects/CameraFlight.h"
#include "effects/EffectsClasses.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/media/Animator.h"
#include "platform/media/MediaClasses.h"
#include "platform/media/MediaWorld.h"
#include "platform/packages/PackagesClasses.h"

namespace sj {
namespace {

// A rig like the gameplay scene's: it follows the player until its state machine is told
// "cinamatic", then the camera circles the player and rises; leaving the flight state puts
// the camera back on the rig.
TEST(CameraFlight, CirclesAndRisesDuringTheFlightStateAndLandsAfterwards) {
    registerMediaClasses();
    registerPackagesClasses();
    registerEffectsClasses();
    Engine engine;
    MediaWorld media(engine);
    ObjectTree tree;
    auto errors = SceneFileLoader(engine).loadText(R"({"objects": [
      {"name": "Player", "position": [5, 0, 5]},
      {"name": "Rig", "components": [
        {"class": "FollowCameraRig", "target": "Player", "damping": 0},
        {"class": "Animator", "enabled": false, "parameters": [{"name": "cinamatic", "type": "Bool"}],
         "states": [{"name": "follow", "clip": "Follow", "length": 1, "loop": true},
                    {"name": "flight", "clip": "SuccessFlight", "length": 7}],
         "transitions": [{"from": "follow", "to": "flight", "duration": 0.5,
                          "conditions": [{"parameter": "cinamatic", "mode": "If"}]}]},
        {"class": "CameraFlight", "camera": "Rig/Camera"}],
       "children": [{"name": "Camera", "position": [0, 6, -11]}]}]})",
                                                   "rig.json", tree);
    ASSERT_TRUE(errors.empty()) << errors.front();
    engine.adopt(std::move(tree));
    Transform& camera = engine.find("Rig/Camera")->transform();
    Vector3 player = engine.find("Player")->transform().position();
    for (int i = 0; i < 10; ++i) engine.frame(0.02);
    const Vector3 rest = camera.localPosition();

    Animator* machine = engine.find("Rig")->GetComponent<Animator>();
    machine->SetEnabled(true);
    machine->SetBool("cinamatic", true);
    for (int i = 0; i < 100; ++i) engine.frame(0.02);  // two seconds of flight
    ASSERT_EQ(machine->currentState(), "flight");
    Vector3 early = camera.position();
    EXPECT_NEAR(Vector3::Distance({early.x, 0, early.z}, {player.x, 0, player.z}), 9, 0.01);
    for (int i = 0; i < 150; ++i) engine.frame(0.02);
    Vector3 later = camera.position();
    EXPECT_GT(later.y, early.y);                          // rising
    EXPECT_GT(Vector3::Distance(later, early), 2.0f);     // circling
    Vector3 toPlayer = (player + Vector3{0, 1, 0} - later).normalized();
    EXPECT_GT(Vector3::Dot(camera.forward(), toPlayer), 0.999f);  // looking at the player

    machine->SetEnabled(false);  // a restarted scene's rig is back on its post
    engine.frame(0.02);
    EXPECT_EQ(camera.localPosition(), rest);
}

}  // namespace
}  // namespace sj
