/*
 * Steps an engine through frames of fixed length and checks where a follow rig, a free-look camera
 * and a minimap place their objects. The frame lengths are passed in by hand, so the expected
 * positions and angles follow from speed times simulated time and not from how fast the test runs.
 * The rig tests share a fixture with one target and one rig, while the others build their own
 * engine.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/packages/FollowCameraRig.h"
#include "platform/packages/FreeLookCamera.h"
#include "platform/packages/Minimap.h"

namespace sj {
namespace {

// The engine has to stay the first member: members are initialised in the order they are declared,
// and the objects below are created from it.
class CameraRig : public ::testing::Test {
protected:
    Engine engine;
    GameObject* croc = engine.createObject("Crocodile");
    GameObject* rigObject = engine.createObject("CameraRig");
    FollowCameraRig* rig = rigObject->AddComponent<FollowCameraRig>();
    Vector3 at() const { return rigObject->transform().position(); }
};

TEST_F(CameraRig, GlidesOntoTheTargetAtTheSamePaceWhateverTheFrameRate) {
    croc->transform().setPosition({10, 0, 0});
    rig->offset = {0, 5, -10};
    rig->damping = 4;
    rig->SetTarget(&croc->transform());
    // Target plus offset: {10, 0, 0} + {0, 5, -10}.
    const Vector3 goal{10, 5, -10};

    float gap = Vector3::Distance(at(), goal);
    for (int i = 0; i < 30; ++i) {
        engine.frame(1.0 / 30);
        const float now = Vector3::Distance(at(), goal);
        // The gap must shrink on every frame, which rules out both standing still and swinging
        // past the goal.
        EXPECT_LT(now, gap);
        gap = now;
    }
    const Vector3 after30 = at();
    // Ninety more frames make four seconds in all, in which the gap of 15 units has to fall below
    // a thousandth.
    for (int i = 0; i < 90; ++i) engine.frame(1.0 / 30);
    EXPECT_LT(Vector3::Distance(at(), goal), 1e-3f);

    // The same second at 60 frames per second ends in the same place.
    Engine other;
    GameObject* target = other.createObject("Crocodile");
    target->transform().setPosition({10, 0, 0});
    auto* fast = other.createObject("CameraRig")->AddComponent<FollowCameraRig>();
    fast->offset = rig->offset;
    fast->damping = 4;
    fast->SetTarget(&target->transform());
    for (int i = 0; i < 60; ++i) other.frame(1.0 / 60);
    // Moving by a plain damping * dt share of the gap would fail here: from 15 units it leaves
    // about 0.205 after 30 frames and 0.239 after 60, further apart than the 0.01 allowed.
    EXPECT_LT(Vector3::Distance(fast->transform().position(), after30), 1e-2f);
}

TEST_F(CameraRig, HoldsStillWhilePausedAndWhenItsTargetIsGone) {
    croc->transform().setPosition({10, 0, 0});
    rig->SetTarget(&croc->transform());
    engine.frame(0.02);
    const Vector3 held = at();
    engine.time().setTimeScale(0);
    for (int i = 0; i < 10; ++i) engine.frame(0.02);
    EXPECT_EQ(at(), held);
    // Time has to run again before the target goes, otherwise the pause alone would explain why
    // the rig holds still.
    engine.time().setTimeScale(1);
    Destroy(croc);
    for (int i = 0; i < 10; ++i) engine.frame(0.02);
    EXPECT_EQ(at(), held);
}

TEST_F(CameraRig, LooksAtItsTargetWhenAsked) {
    croc->transform().setPosition({0, 0, 10});
    rig->lookAtTarget = true;
    rig->offset = {0, 0, -5};
    // Without damping the rig is on its spot after a single frame: 10 - 5 = 5 along z.
    rig->damping = 0;
    rig->SetTarget(&croc->transform());
    engine.frame(0.02);
    EXPECT_EQ(at(), (Vector3{0, 0, 5}));
    EXPECT_NEAR(rigObject->transform().forward().z, 1, 1e-5f);
}

TEST(FreeLook, SwitchedOffItLeavesTheRigAndSwitchedOnItGoesOnFromThere) {
    Engine engine;
    GameObject* rig = engine.createObject("CameraRig");
    auto* look = rig->AddComponent<FreeLookCamera>();
    look->yawSpeed = 100;
    look->SetLookInput({1, 0});
    for (int i = 0; i < 10; ++i) engine.frame(0.02);
    // Ten frames of 0.02 s at 100 degrees per second.
    EXPECT_NEAR(look->yaw(), 20, 1e-3f);
    EXPECT_NEAR(rig->transform().eulerAngles().y, 20, 1e-3f);

    look->SetEnabled(false);  // the crocodile eats
    const Quaternion held = rig->transform().rotation();
    for (int i = 0; i < 20; ++i) engine.frame(0.02);
    EXPECT_EQ(rig->transform().rotation(), held);

    // Something else turned the rig meanwhile: free look carries on from that, no snap.
    rig->transform().setLocalEulerAngles({10, 90, 0});
    look->SetEnabled(true);
    engine.frame(0.02);
    // The look input was never cleared, so the one frame adds 100 * 0.02 = 2 degrees to the 90
    // found on the rig. Going on from the yaw held before the switch would give 22.
    EXPECT_NEAR(rig->transform().eulerAngles().y, 92, 1e-3f);
    EXPECT_NEAR(rig->transform().eulerAngles().x, 10, 1e-3f);
}

TEST(FreeLook, PitchStaysWithinItsLimits) {
    Engine engine;
    GameObject* rig = engine.createObject("CameraRig");
    auto* look = rig->AddComponent<FreeLookCamera>();
    look->minPitch = -20;
    look->maxPitch = 40;
    look->SetLookInput({0, -1});  // stick pulled down: the view goes down
    for (int i = 0; i < 200; ++i) engine.frame(0.02);
    EXPECT_NEAR(look->pitch(), 40, 1e-4f);
    look->SetLookInput({0, 1});
    for (int i = 0; i < 200; ++i) engine.frame(0.02);
    EXPECT_NEAR(look->pitch(), -20, 1e-4f);
    // The transform gives the angle as a positive one, so a pitch of -20 reads as 360 - 20.
    EXPECT_NEAR(rig->transform().eulerAngles().x, 340, 1e-3f);
}

TEST(MinimapView, HangsAboveThePlayerAndFollowsIt) {
    Engine engine;
    GameObject* player = engine.createObject("Crocodile");
    player->transform().setPosition({3, 1, 4});
    auto* map = engine.createObject("Map")->AddComponent<Minimap>();
    map->height = 30;
    map->SetPlayer(&player->transform());
    // Checked before any frame has run: SetPlayer must place the map at once, at 1 + 30 above the
    // ground.
    EXPECT_EQ(map->transform().position(), (Vector3{3, 31, 4}));
    player->transform().setPosition({-5, 0, 2});
    engine.frame(0.02);
    EXPECT_EQ(map->transform().position(), (Vector3{-5, 30, 2}));
}

}  // namespace
}  // namespace sj
