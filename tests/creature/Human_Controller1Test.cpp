#include <cmath>

#include "CreatureTestKit.h"
#include "platform/core/TimeState.h"
#include "platform/input/KeyCode.h"

namespace sj::test {
namespace {

using Controller = CreatureTest;

// One physics step of steering, from rest on flat ground facing +z.
struct Steering {
    const char* name;
    float vertical, horizontal, run;
    bool inWater, forwardFlag;
    float speed;     // forward distance of the step over dt: moveSpeed, runSpeed, -moveSpeed, 0
    int turn;        // -1 left, +1 right, 0 none
    const char* clip;
};

constexpr float kMove = 4, kRun = 8, kTurn = 100;  // the crocodile template's values
const float kJustBelow = std::nextafter(0.8f, 0.0f);

class Steer : public CreatureTest, public ::testing::WithParamInterface<Steering> {};

TEST_P(Steer, OneStepMovesTurnsAndPicksTheClip) {
    const Steering& s = GetParam();
    ASSERT_EQ(controller->moveSpeed, kMove);
    ASSERT_EQ(controller->runSpeed, kRun);
    ASSERT_EQ(controller->turnSpeed, kTurn);
    frames(10);  // settle on the ground
    controller->inWater = s.inWater;
    controller->forward = s.forwardFlag;
    stick(s.vertical, s.horizontal);
    input.setAxisOverride("run", s.run);
    const Vector3 before = position();
    const float yawBefore = yaw();
    frames(1);
    const Vector3 moved = position() - before;
    EXPECT_NEAR(moved.z, s.speed * 0.02f, 2e-3f);
    EXPECT_NEAR(moved.x, 0, 2e-3f);
    EXPECT_NEAR(turned(yawBefore, yaw()), s.turn * kTurn * 0.02f, 1e-3f);
    if (s.turn != 0) {
        EXPECT_EQ(croc->transform().forward().x > 0, s.turn > 0) << "a right turn heads to the animal's right";
    }
    EXPECT_EQ(clip(), s.clip);
}

INSTANTIATE_TEST_SUITE_P(
    Controller, Steer,
    ::testing::Values(
        Steering{"Walk", 0.5f, 0, 0, false, false, kMove, 0, "walk"},
        Steering{"WalkAtFloatJustBelowEightTenths", kJustBelow, 0, 0, false, false, kMove, 0, "walk"},
        // The float nearest 0.8 lies above 0.8 in double: it already sprints.
        Steering{"SprintAtFloatEightTenths", 0.8f, 0, 0, false, false, kRun, 0, "run"},
        Steering{"SprintFull", 1, 0, 0, false, false, kRun, 0, "run"},
        Steering{"SwimEvenAtFullStick", 1, 0, 0, true, false, kMove, 0, "swim"},
        Steering{"SwimSlow", 0.3f, 0, 0, true, false, kMove, 0, "swim"},
        Steering{"Backward", -0.5f, 0, 0, false, false, -kMove, 0, "walk"},
        Steering{"BackwardInWater", -1, 0, 0, true, false, -kMove, 0, "swim"},
        // Both targets are set; the forward one comes later and counts.
        Steering{"BackwardStickWithForwardFlag", -0.5f, 0, 0, false, true, kMove, 0, "walk"},
        Steering{"ForwardFlagAlone", 0, 0, 0, false, true, kMove, 0, "idleStand"},
        // The run axis sets a later target that replaces the walk, not adds to it.
        Steering{"WalkWithRunAxis", 0.5f, 0, 1, false, false, kRun, 0, "walk"},
        Steering{"TurnRightAtFloatEightTenths", 0, 0.8f, 0, false, false, 0, 1, "idleStand"},
        Steering{"NoTurnJustBelow", 0, kJustBelow, 0, false, false, 0, 0, "idleStand"},
        Steering{"TurnLeftAtFloatMinusEightTenths", 0, -0.8f, 0, false, false, 0, -1, "idleStand"},
        Steering{"NoTurnJustAboveMinus", 0, -kJustBelow, 0, false, false, 0, 0, "idleStand"},
        Steering{"WalkAndTurnRight", 0.5f, 1, 0, false, false, kMove, 1, "walk"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Controller, AKeyPressTurnsForTheOneStepInWhichItWentDown) {
    frames(10);
    const float start = yaw();
    input.pressKey(KeyCode::A);
    frames(1);  // A went down in this frame
    EXPECT_NEAR(turned(start, yaw()), -kTurn * 0.02f, 1e-3f);
    frames(5);  // A is up again; the keyboard's own axis stays within the stick's dead band
    EXPECT_NEAR(turned(start, yaw()), -kTurn * 0.02f, 1e-3f);

    input.pressKey(KeyCode::D);
    frames(3);
    EXPECT_NEAR(turned(start, yaw()), 0, 1e-3f);
}

// Whatever the frame rate, one press turns for one physics step: a frame may hold none,
// one or several steps, and the key reads as down through all of them.
TEST_F(Controller, AKeyPressTurnsForExactlyOneStepAtAnyFrameLength) {
    for (double frame : {1.0 / 30, 0.04, 0.06, 0.01}) {
        for (int i = 0; i < 7; ++i) {  // presses at every phase of the step clock
            frames(1, frame);
            const float start = yaw();
            input.pressKey(KeyCode::D);
            frames(6, frame);
            EXPECT_NEAR(turned(start, yaw()), kTurn * 0.02f, 1e-3f) << "frame " << frame << " press " << i;
        }
    }
}

TEST_F(Controller, KeepsTheHeadingAndDropsAnyTilt) {
    croc->transform().setRotation(Quaternion::Euler(20, 45, 10));
    frames(1);
    Vector3 e = croc->transform().eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    EXPECT_NEAR(e.y, 45, 1e-3f);
}

TEST_F(Controller, AnAttackLastsHalfASecondAndThePendingEndCutsAFreshOneShort) {
    frames(10);
    controller->AttCK();
    frames(1);
    EXPECT_EQ(clip(), "biteHigh");
    ASSERT_TRUE(controller->AS->isPlaying());
    EXPECT_EQ(controller->AS->clip, controller->Attackclip);
    EXPECT_TRUE(controller->AS->loop);

    // The first ATK, scheduled in the first attacking frame, ends it after 0.5 s.
    EXPECT_EQ(framesUntilAttackEnds(), 25);  // 0.5 s after the first attacking frame

    // The attacking frames scheduled an ATK each: a new attack now is ended by the next one.
    controller->AttCK();
    EXPECT_EQ(framesUntilAttackEnds(), 1);

    // Once every pending ATK has run, an attack lasts its full half second again.
    runFor(0.6);
    controller->AttCK();
    frames(1);
    EXPECT_EQ(framesUntilAttackEnds(), 25);
}

TEST_F(Controller, TheBitePushIsAForceAddedOncePerFrame) {
    frames(10);
    body->useGravity = false;
    const float m = body->mass, drag = body->drag;
    // At one frame per physics step the step sees one frame's push.
    controller->AttCK();
    frames(1);  // the attacking frame adds the force after the step of that frame
    const float v0 = body->velocity().y;
    frames(1);
    const float oneFrame = (v0 + 100 * 0.02f / m) / (1 + drag * 0.02f);
    EXPECT_NEAR(body->velocity().y, oneFrame, 1e-3f);

    // At two frames per step the step sees two pushes.
    body->setVelocity({});
    frames(1, 0.01);
    frames(1, 0.01);
    frames(1, 0.01);  // a step now, after two frames of pushing
    EXPECT_GT(body->velocity().y, 1.9f * 100 * 0.02f / m / (1 + drag * 0.02f));
}

TEST_F(Controller, TheAttacksSilenceSilencesALaterWalkingLoopUntilTheStickIsMovedAgain) {
    frames(10);
    // At level start nothing has touched a beach or water yet: no loop starts.
    stick(0.5f);
    frames(5);
    EXPECT_FALSE(controller->AS->isPlaying());
    releaseStick();
    frames(2);

    controller->SFX = true;  // the body entered a beach volume
    controller->AttCK();
    runFor(1.2);
    ASSERT_FALSE(controller->isAttack);
    EXPECT_EQ(controller->AS->clip, controller->Attackclip);  // the attack loop plays on

    stick(0.5f);  // walk: the walking loop replaces the attack loop
    frames(2);
    EXPECT_TRUE(controller->ismove);
    EXPECT_EQ(controller->AS->clip, controller->walkclip);
    EXPECT_TRUE(controller->AS->isPlaying());

    runFor(1.9);  // past 3 s after the attack: Nullsound
    EXPECT_FALSE(controller->AS->isPlaying());
    EXPECT_EQ(controller->AS->clip, nullptr);
    runFor(0.6);
    EXPECT_FALSE(controller->AS->isPlaying()) << "the loop must not restart while the stick is held";

    releaseStick();  // stops the (silent) loop and allows a new one
    frames(1);
    EXPECT_TRUE(controller->SFX);
    stick(0.5f);
    frames(1);
    EXPECT_EQ(controller->AS->clip, controller->walkclip);
    EXPECT_TRUE(controller->AS->isPlaying());
}

TEST_F(Controller, SwimmingShowsTheSplashAndItsLoopStaysWhenLeavingTheWater) {
    frames(10);
    GameObject* splash = controller->swimparticle;
    ASSERT_NE(splash, nullptr);
    controller->inWater = true;
    controller->SFX = true;
    stick(0.5f);
    frames(1);
    EXPECT_TRUE(splash->activeSelf());
    EXPECT_EQ(controller->AS->clip, controller->SwimingClip);
    EXPECT_TRUE(controller->isswim);

    releaseStick();
    frames(1);
    EXPECT_FALSE(splash->activeSelf());
    EXPECT_FALSE(controller->AS->isPlaying());

    // Leaving the water with the stick released: the swimming loop of the next push in
    // water keeps playing on land until the next stick input there.
    stick(0.5f);
    frames(1);
    ASSERT_EQ(controller->AS->clip, controller->SwimingClip);
    releaseStick();
    controller->inWater = false;
    controller->SFX = true;  // the body left the water
    frames(2);
    EXPECT_EQ(controller->AS->clip, controller->SwimingClip);
    EXPECT_TRUE(controller->AS->isPlaying());
    stick(0.5f);
    frames(1);
    EXPECT_EQ(controller->AS->clip, controller->walkclip);
}

TEST_F(Controller, WhileEatingInputNeitherMovesNorTurnsButABiteStillPlaysAndPushes) {
    frames(10);
    ASSERT_TRUE(freeLook->enabled());
    controller->StoptheWalk();
    EXPECT_FALSE(freeLook->enabled());
    EXPECT_EQ(clip(), "Crocodile_Eat");

    const Vector3 p = position();
    const float y = yaw();
    stick(1, 1);
    input.setAxisOverride("run", 1);
    input.pressKey(KeyCode::D);
    frames(30);
    EXPECT_NEAR((position() - p).magnitude(), 0, 1e-3f);
    EXPECT_NEAR(turned(y, yaw()), 0, 1e-3f);
    EXPECT_EQ(clip(), "Crocodile_Eat");

    body->useGravity = false;
    controller->AttCK();
    frames(2);
    EXPECT_EQ(clip(), "biteHigh");
    EXPECT_GT(body->velocity().y, 0);

    controller->StartTheWalk();
    EXPECT_TRUE(freeLook->enabled());
    EXPECT_FALSE(controller->stopwalk);
    const Vector3 q = position();
    frames(1);
    EXPECT_GT(position().z - q.z, 0.1f);  // sprinting at once
}

TEST_F(Controller, DeathGrowlsOffersTheReviveAndIgnoresInputUntilRevived) {
    frames(10);
    controller->isAttack = true;
    controller->AttackbeforeEat = true;
    controller->Dead();
    EXPECT_TRUE(controller->isDead);
    EXPECT_FALSE(controller->isAttack);
    EXPECT_FALSE(controller->AttackbeforeEat);
    EXPECT_FALSE(controller->enabled());
    EXPECT_TRUE(controller->AS->isPlaying());  // the growl, laid over whatever played
    EXPECT_TRUE(revivePanel->activeSelf());
    EXPECT_TRUE(hud->r_counter);

    const Vector3 p = position();
    stick(1, 1);
    controller->AttCK();
    frames(20);
    EXPECT_NEAR((position() - p).magnitude(), 0, 1e-3f);

    // The revive turns it back on; movement resumes at once.
    controller->isAttack = false;
    controller->isDead = false;
    controller->SetEnabled(true);
    frames(1);
    EXPECT_GT(position().z - p.z, 0.1f);
}

TEST_F(Controller, TheTemplateCarriesEveryClipTheControllerAsksFor) {
    ASSERT_NE(controller->Person, nullptr);
    for (const char* name : {"idleStand", "walk", "swim", "run", "biteHigh", "Crocodile_Eat", "Kick", "Up"})
        EXPECT_NE(controller->Person->state(name), nullptr) << name;
    EXPECT_EQ(controller->rb.get(), body);
    EXPECT_NE(controller->AS, nullptr);
    for (const auto* c : {&controller->Attackclip, &controller->SwimingClip, &controller->walkclip, &controller->Growls})
        EXPECT_NE(*c, nullptr);
}

TEST_F(Controller, ClassWideReferencesReadNoneOnceTheCrocodileIsGone) {
    EXPECT_EQ(Human_Controller1::instance.get(), controller);
    EXPECT_EQ(DamageGiver::instance.get(), teeth);
    engine.destroy(croc);
    frames(1);
    EXPECT_EQ(Human_Controller1::instance.get(), nullptr);
    EXPECT_EQ(DamageGiver::instance.get(), nullptr);
}

}  // namespace
}  // namespace sj::test
