/*
 * Tests three small motion scripts by stepping an engine with fixed frame times and comparing the
 * resulting transforms. The eating cut's camera eases its turn towards a place, the camera holder
 * copies its target's position, and the props spin about their own up axis. The first two must
 * also cope with their target being destroyed. Expected values follow from the frame time, so the
 * number and length of the frames matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/CinamaticCam.h"
#include "effects/MoveCameraToCharacter.h"
#include "effects/Rotate.h"
#include "platform/core/Engine.h"

namespace sj {
namespace {

// Compares each component on its own, so a failure names the axis that is off.
void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- The eating cut's camera ------------------------------------------------------------

class EatingCut : public ::testing::Test {
protected:
    void SetUp() override {
        eat = engine.createObject("EatPosition");
        eat->transform().setPosition({10, 0, 0});  // due right of the camera
        GameObject* cam = engine.createObject("CutCamera");
        cam->transform().setPosition({0, 0, 0});
        cut = cam->AddComponent<CinamaticCam>();
        cut->EatPosition = &eat->transform();
    }
    // Degrees still to turn until the camera faces +x. It assumes that the eating place is where
    // SetUp put it, so it means nothing once a test has moved that object.
    float angleLeft() const {
        return Quaternion::Angle(cut->transform().rotation(), Quaternion::LookRotation({1, 0, 0}));
    }
    Engine engine;
    GameObject* eat = nullptr;
    CinamaticCam* cut = nullptr;
};

TEST_F(EatingCut, StaysStillUntilRotatingIsSet) {
    for (int i = 0; i < 20; ++i) engine.frame(0.02);
    EXPECT_EQ(cut->transform().rotation(), Quaternion::identity());
}

// From 90 degrees, a frame of 0.02 s leaves 90 x 0.98 = 88.2, the next of 0.05 s leaves 83.79 and
// the last of 0.1 s about 75.41. Each step is measured from the angle actually reached, so errors
// do not add up.
TEST_F(EatingCut, EachFrameCoversTheFrameTimeShareOfTheAngleLeft) {
    cut->isRotating = true;
    for (double dt : {0.02, 0.05, 0.1}) {
        float before = angleLeft();
        engine.frame(dt);
        EXPECT_NEAR(angleLeft(), before * (1 - dt), 0.02f) << "frame of " << dt << " s";
    }
    // It keeps easing in: after enough frames it faces the eating place.
    for (int i = 0; i < 500; ++i) engine.frame(0.02);
    // 500 frames keep 0.98 to the power 500 of the angle, about 0.00004, so the remaining 75
    // degrees shrink to a few thousandths.
    EXPECT_LT(angleLeft(), 0.1f);
    expectNear(cut->transform().forward(), {1, 0, 0});

    // Cleared (by the animation), it stops where it is.
    cut->transform().setRotation(Quaternion::identity());
    cut->isRotating = false;
    engine.frame(0.02);
    EXPECT_EQ(cut->transform().rotation(), Quaternion::identity());
}

TEST_F(EatingCut, FollowsTheEatingPlaceAsItMovesAndSkipsOnceItIsGone) {
    cut->isRotating = true;
    // Moved before any frame has run, so the camera has to use the current position and not one
    // remembered from the start.
    eat->transform().setPosition({0, 0, -10});  // behind the camera
    for (int i = 0; i < 500; ++i) engine.frame(0.02);
    expectNear(cut->transform().forward(), {0, 0, -1});
    Destroy(eat);
    // The rotation to hold is read one frame after the destruction, so the check covers only
    // frames in which the target is already gone.
    engine.frame(0.02);
    Quaternion held = cut->transform().rotation();
    engine.frame(0.02);
    EXPECT_EQ(cut->transform().rotation(), held);
}

// ---- Camera holder on its character -------------------------------------------------------

TEST(MoveCameraToCharacterTest, TakesTheTargetsWorldPositionEveryFrameAndKeepsItsTurn) {
    Engine engine;
    GameObject* boat = engine.createObject("Boat");
    boat->transform().setPosition({5, 0, 5});
    GameObject* croc = engine.createObject("Croc", &boat->transform());
    croc->transform().setLocalPosition({1, 2, 3});
    GameObject* holder = engine.createObject("CameraHolder");
    holder->transform().setRotation(Quaternion::Euler(20, 45, 0));
    const Quaternion turn = holder->transform().rotation();
    holder->AddComponent<MoveCameraToCharacter>()->Target = croc;

    engine.frame(0.02);
    EXPECT_EQ(holder->transform().position(), (Vector3{6, 2, 8}));
    boat->transform().setPosition({-5, 1, 0});
    engine.frame(0.02);
    EXPECT_EQ(holder->transform().position(), (Vector3{-4, 3, 3}));
    EXPECT_EQ(holder->transform().rotation(), turn);

    Destroy(croc);
    engine.frame(0.02);
    // Two frames with the target gone: the holder keeps the last position it took and does not
    // jump to the origin.
    engine.frame(0.02);
    EXPECT_EQ(holder->transform().position(), (Vector3{-4, 3, 3}));
}

// ---- Spinning props ----------------------------------------------------------------------

struct SpinCase {
    float speed;
    Vector3 tilt;      // Euler degrees the prop is laid out with
    Vector3 forward;   // where its forward points after one second
};

class RotateSign : public ::testing::TestWithParam<SpinCase> {};

TEST_P(RotateSign, TurnsTheNegativeWayAboutItsOwnUp) {
    const SpinCase& c = GetParam();
    Engine engine;
    GameObject* coin = engine.createObject("Coin");
    coin->transform().setRotation(Quaternion::Euler(c.tilt));
    coin->AddComponent<Rotate>()->speed = c.speed;
    // Taken after the tilt and before the spin, so it is the axis that the turn must leave
    // unchanged.
    Vector3 up = coin->transform().up();
    for (int i = 0; i < 50; ++i) engine.frame(0.02);  // one second
    expectNear(coin->transform().forward(), c.forward);
    expectNear(coin->transform().up(), up);  // about its own up: the up axis stays
}

INSTANTIATE_TEST_SUITE_P(
    Props, RotateSign,
    ::testing::Values(SpinCase{90, {0, 0, 0}, {-1, 0, 0}},  // positive speed: to the left
                      SpinCase{-90, {0, 0, 0}, {1, 0, 0}},
                      SpinCase{180, {0, 0, 0}, {0, 0, -1}},
                      // Lying on its side (up along world -x), it turns about that axis.
                      SpinCase{90, {0, 0, 90}, {0, -1, 0}}),
    [](const ::testing::TestParamInfo<SpinCase>& param) {
        // Test names may hold only letters, digits and underscores, so the case number is used in
        // place of the speed and vectors.
        return "Case" + std::to_string(param.index);
    });

TEST(RotateTest, HoldsStillWhileTheGameIsPaused) {
    Engine engine;
    GameObject* coin = engine.createObject("Coin");
    coin->AddComponent<Rotate>()->speed = 90;
    // Frames still run, but at time scale 0 they carry no game time, so a turn proportional to it
    // adds nothing.
    engine.time().setTimeScale(0);
    for (int i = 0; i < 50; ++i) engine.frame(0.02);
    EXPECT_EQ(coin->transform().rotation(), Quaternion::identity());
}

}  // namespace
}  // namespace sj
