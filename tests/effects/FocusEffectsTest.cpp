#include <gtest/gtest.h>

#include "effects/AutoDOF.h"
#include "effects/lerpDOF.h"
#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace sj {
namespace {

// A camera whose depth-of-field effect starts focused at `focal`, with the focus script
// added after the effect (it reads the effect when it is created).
template <class Script>
struct FocusCamera {
    DepthOfField* dof;
    Script* script;
};

template <class Script>
FocusCamera<Script> makeCamera(Engine& engine, float focal, bool effectOn = true,
                               void (*configure)(Script&) = nullptr) {
    GameObject* cam = engine.createObject("Camera");
    auto* dof = cam->AddComponent<DepthOfField>();
    dof->focalLength = focal;
    dof->SetEnabled(effectOn);
    // Configured before creation, as a scene file would lay it out.
    cam->SetActive(false);
    auto* script = cam->AddComponent<Script>();
    if (configure) configure(*script);
    cam->SetActive(true);
    return {dof, script};
}

// ---- Animated focus -------------------------------------------------------------------

TEST(LerpDOF, DefaultsGlideFromTwoTowardsEightAndTurnBackNearIt) {
    Engine engine;
    auto [dof, lerp] = makeCamera<lerpDOF>(engine, 2);
    EXPECT_EQ(lerp->startFL, 2);  // read from the effect: nothing laid out

    // Each frame closes the share 0.02 s x 0.25 of the gap to 8.
    engine.frame(0.02);
    EXPECT_FLOAT_EQ(dof->focalLength, 2 + 6 * 0.005f);

    float previous = dof->focalLength;
    int frames = 1;
    while (lerp->lerpTo == 8 && frames < 5000) {
        engine.frame(0.02);
        ++frames;
        ASSERT_GT(dof->focalLength, previous);
        if (lerp->lerpTo == 8) {
            ASSERT_LE(dof->focalLength, 7.75f);
        }
        previous = dof->focalLength;
    }
    // Turned at the first frame strictly within 0.25 of 8: ends swapped.
    ASSERT_EQ(lerp->lerpTo, 2);
    EXPECT_EQ(lerp->startFL, 8);
    EXPECT_GT(dof->focalLength, 7.75f);
    EXPECT_LT(dof->focalLength, 8.0f);
    // 6 down to 0.25 at 0.5% a frame takes about ln(24) / 0.005 frames.
    EXPECT_NEAR(frames, std::log(24.0) / 0.005, 3);

    // And back towards 2, turning again near it.
    engine.frame(0.02);
    EXPECT_LT(dof->focalLength, previous);
    for (int i = 0; i < 5000 && lerp->lerpTo == 2; ++i) engine.frame(0.02);
    EXPECT_EQ(lerp->lerpTo, 8);
    EXPECT_EQ(lerp->startFL, 2);
    EXPECT_LT(dof->focalLength, 2.25f);
    EXPECT_TRUE(lerp->enabled());
}

TEST(LerpDOF, WithoutPingPongItRestsNearTheEndAndSwitchesItselfOff) {
    Engine engine;
    auto [dof, lerp] = makeCamera<lerpDOF>(engine, 2, true, [](lerpDOF& l) { l.PingPong = false; });
    for (int i = 0; i < 5000 && lerp->enabled(); ++i) engine.frame(0.02);
    ASSERT_FALSE(lerp->enabled());
    float rested = dof->focalLength;
    EXPECT_GT(rested, 7.75f);
    EXPECT_LT(rested, 8.25f);
    EXPECT_EQ(lerp->lerpTo, 8);
    for (int i = 0; i < 50; ++i) engine.frame(0.02);
    EXPECT_EQ(dof->focalLength, rested);
    EXPECT_TRUE(dof->enabled());  // the effect itself stays on
}

TEST(LerpDOF, AStartLaidOutInTheSceneIsKeptAndIsWhereTheFocusReturns) {
    Engine engine;
    auto [dof, lerp] = makeCamera<lerpDOF>(engine, 2, true, [](lerpDOF& l) { l.startFL = 3; });
    EXPECT_EQ(lerp->startFL, 3);
    EXPECT_EQ(dof->focalLength, 2);
    for (int i = 0; i < 5000 && lerp->lerpTo == 8; ++i) engine.frame(0.02);
    EXPECT_EQ(lerp->lerpTo, 3);
    for (int i = 0; i < 5000 && lerp->lerpTo == 3; ++i) engine.frame(0.02);
    EXPECT_GT(dof->focalLength, 2.75f);  // turned near 3, never reached 2
    EXPECT_LT(dof->focalLength, 3.25f);
}

TEST(LerpDOF, StepsBySmoothedFrameTimeNotTheRawFrame) {
    Engine engine;
    auto [dof, lerp] = makeCamera<lerpDOF>(engine, 2);
    for (int i = 0; i < 20; ++i) engine.frame(0.02);
    float before = dof->focalLength;
    engine.frame(0.1);  // a hitch: the smoothed frame time only moves a fifth of the way
    float smooth = engine.time().smoothDeltaTime();
    EXPECT_NEAR(smooth, 0.02f + (0.1f - 0.02f) * 0.2f, 1e-6f);
    EXPECT_FLOAT_EQ(dof->focalLength, Mathf::Lerp(before, 8, smooth * 0.25f));
}

// ---- Automatic focus --------------------------------------------------------------------

class AutoFocus : public ::testing::Test {
protected:
    void SetUp() override {
        // A wall whose near face is 9 in front of the camera (the camera looks along +z).
        GameObject* wall = engine.createObject("Wall");
        wall->transform().setPosition({0, 0, 10});
        wall->AddComponent<BoxCollider>()->size = {4, 4, 2};
        engine.frame(0.02);  // ray casts see the size from the next physics step on
    }
    Engine engine;
    PhysicsWorld physics{engine};
};

TEST_F(AutoFocus, FocalLengthGlidesTowardsTheDistanceOfWhatTheCameraFaces) {
    auto [dof, autoDof] = makeCamera<AutoDOF>(engine, 2, true, [](AutoDOF& a) { a.delay = 5; });
    EXPECT_EQ(autoDof->dof.get(), dof);
    EXPECT_EQ(autoDof->cameraTransform.get(), &autoDof->transform());

    engine.frame(0.02);  // one physics step: the share 0.02 x 5 of the gap to 9
    EXPECT_NEAR(dof->focalLength, 2 + 7 * 0.1f, 1e-4f);
    for (int i = 0; i < 100; ++i) engine.frame(0.02);
    EXPECT_NEAR(dof->focalLength, 9, 1e-3f);
    EXPECT_TRUE(dof->enabled());
    EXPECT_TRUE(autoDof->enabled());

    // Three physics steps in one long frame move it three times.
    autoDof->transform().setPosition({0, 0, 4});  // now 5 from the wall
    engine.frame(0.06);
    float expected = 9;
    for (int i = 0; i < 3; ++i) expected = Mathf::Lerp(expected, 5, 0.1f);
    EXPECT_NEAR(dof->focalLength, expected, 1e-3f);
}

TEST_F(AutoFocus, WithNothingAheadTheFocusStays) {
    auto [dof, autoDof] = makeCamera<AutoDOF>(engine, 2);
    autoDof->transform().setRotation(Quaternion::Euler(0, 180, 0));  // facing away
    for (int i = 0; i < 50; ++i) engine.frame(0.02);
    EXPECT_EQ(dof->focalLength, 2);
}

TEST_F(AutoFocus, AnEffectOffAtSceneStartTurnsTheScriptOffAndKeepsTheFocus) {
    auto [dof, autoDof] = makeCamera<AutoDOF>(engine, 2, false);
    for (int i = 0; i < 50; ++i) engine.frame(0.02);
    EXPECT_FALSE(autoDof->enabled());
    EXPECT_FALSE(dof->enabled());
    EXPECT_EQ(dof->focalLength, 2);

    // Switched on later, the script switches the effect on with it and focuses again.
    autoDof->SetEnabled(true);
    EXPECT_TRUE(dof->enabled());
    engine.frame(0.02);
    EXPECT_NEAR(dof->focalLength, 2 + 7 * 0.02f, 1e-4f);
    autoDof->SetEnabled(false);
    EXPECT_FALSE(dof->enabled());
    float kept = dof->focalLength;
    for (int i = 0; i < 10; ++i) engine.frame(0.02);
    EXPECT_EQ(dof->focalLength, kept);
}

// A script laid out disabled on a camera whose effect is off, switched on during play:
// its first start comes with that switch and must keep the effect on, not turn itself off.
TEST_F(AutoFocus, AScriptSwitchedOnAfterSceneStartSwitchesTheEffectOnAndFocuses) {
    GameObject* cam = engine.createObject("Camera");
    auto* dof = cam->AddComponent<DepthOfField>();
    dof->focalLength = 2;
    dof->SetEnabled(false);
    cam->SetActive(false);
    auto* autoDof = cam->AddComponent<AutoDOF>();
    autoDof->SetEnabled(false);
    cam->SetActive(true);
    for (int i = 0; i < 5; ++i) engine.frame(0.02);
    EXPECT_FALSE(dof->enabled());

    autoDof->SetEnabled(true);
    engine.frame(0.02);  // its start runs in this frame
    EXPECT_TRUE(autoDof->enabled());
    EXPECT_TRUE(dof->enabled());
    engine.frame(0.02);
    EXPECT_GT(dof->focalLength, 2.0f);
}

}  // namespace
}  // namespace sj
