// The second animal controller: position-set movement from the primary stick, the turn
// rule on the secondary stick, the speed button, the swim effect and the bite clip.
#include <gtest/gtest.h>

#include <cmath>

#include "creature/AnimalController_Quarv.h"
#include "creature/CreatureClasses.h"
#include "creature/Human_Controller1.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputState.h"
#include "platform/media/Animation.h"
#include "platform/media/MediaWorld.h"

namespace sj::test {
namespace {

class SecondController : public ::testing::Test {
protected:
    void SetUp() override {
        registerCreatureClasses();
        animal = engine.createObject("Animal");
        clips = animal->AddComponent<Animation>();
        for (const char* c : {"idleStand", "walk", "run", "swim", "biteHigh"}) clips->AddClip(c, 1.0f, WrapMode::Loop);
        controller = animal->AddComponent<AnimalController_Quarv>();
        GameObject* body = engine.createObject("Body", &animal->transform());
        body->tag = "Body";
        swim = engine.createObject("SwimEffect", &body->transform());
        swim->SetActive(false);
        engine.frame(0.02);
    }
    void sticks(float v, float h, float turn) {
        input.feedJoystickAxis(JoystickChannel::Primary, "Vertical", this, v);
        input.feedJoystickAxis(JoystickChannel::Primary, "Horizontal", this, h);
        input.feedJoystickAxis(JoystickChannel::Secondary, "Horizontal", this, turn);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02);
    }
    float yaw() const {
        const Vector3 f = animal->transform().forward();
        return std::atan2(f.x, f.z) * 57.29578f;  // degrees, positive to the right of +z
    }

    Engine engine;
    InputState input{engine};
    MediaWorld media{engine};
    GameObject* animal = nullptr;
    GameObject* swim = nullptr;
    Animation* clips = nullptr;
    AnimalController_Quarv* controller = nullptr;
};

// Half a second (25 steps) of each input: the clip, the swim effect, the way moved along
// the animal's start axes and the turn.
TEST_F(SecondController, SticksMoveTurnAndPickTheClipAndSwimEffect) {
    struct Case {
        const char* name;
        float v, h, turn;
        bool inWater;
        const char* clip;
        bool swimming;
        float forward, sideways, turned;
    };
    const Case cases[] = {
        {"still on land", 0, 0, 0, false, "idleStand", false, 0, 0, 0},
        {"still in water", 0, 0, 0, true, "idleStand", false, 0, 0, 0},
        {"forward on land", 1, 0, 0, false, "walk", false, 0.75f, 0, 0},
        {"back in water", -1, 0, 0, true, "swim", true, -0.75f, 0, 0},
        {"turn only, full right", 0, 0, 1, false, "walk", false, 0, 0, 50},
        {"turn only, half left", 0, 0, -0.5f, false, "walk", false, 0, 0, -25},
    };
    for (const Case& c : cases) {
        animal->transform().setPosition({0, 0, 0});
        animal->transform().setRotation(Quaternion::identity());
        controller->inWater = c.inWater;
        swim->SetActive(!c.swimming);  // each case must set it itself
        sticks(c.v, c.h, c.turn);
        steps(25);
        const Vector3 at = animal->transform().position();
        EXPECT_EQ(clips->currentClip(), c.clip) << c.name;
        EXPECT_EQ(swim->activeSelf(), c.swimming) << c.name;
        EXPECT_NEAR(at.z, c.forward, 0.01f) << c.name;
        EXPECT_NEAR(at.x, c.sideways, 0.01f) << c.name;
        EXPECT_NEAR(yaw(), c.turned, 0.05f) << c.name;
    }
}

// Pushing only sideways turns the animal (secondary stick) and slides it sideways along
// its own right at moveSpeed (primary stick).
TEST_F(SecondController, ASidewaysPushTurnsAndSlides) {
    sticks(0, 1, 1);
    steps(1);
    EXPECT_NEAR(yaw(), 2, 1e-3f);
    const Vector3 right = animal->transform().right();
    EXPECT_NEAR(animal->transform().position().x, right.x * 1.5f * 0.02f, 1e-4f);
    steps(44);  // 45 steps of 2 degrees
    EXPECT_NEAR(yaw(), 90, 0.05f);
    EXPECT_EQ(clips->currentClip(), "walk");
}

// The rate follows the turn-rate setting: at 450 half as fast.
TEST_F(SecondController, TheTurnRateFollowsRotSpeed) {
    EXPECT_FLOAT_EQ(controller->turnAngle(1, 1), 100);
    controller->rotSpeed = 450;
    EXPECT_FLOAT_EQ(controller->turnAngle(-1, 1), -50);
    sticks(0, 0, 1);
    steps(25);
    EXPECT_NEAR(yaw(), 25, 0.05f);
}

TEST_F(SecondController, TheSpeedButtonTogglesWalkAndRunAndResetsAnyOtherSpeed) {
    controller->SpeedButton();
    EXPECT_EQ(controller->moveSpeed, 3.5f);
    EXPECT_TRUE(controller->isRun);
    sticks(1, 0, 0);
    steps(25);
    EXPECT_EQ(clips->currentClip(), "run");
    EXPECT_NEAR(animal->transform().position().z, 3.5f * 0.5f, 0.01f);
    controller->SpeedButton();
    EXPECT_EQ(controller->moveSpeed, 1.5f);
    EXPECT_FALSE(controller->isRun);
    steps(1);
    EXPECT_EQ(clips->currentClip(), "walk");

    controller->moveSpeed = 2;  // laid out otherwise in a scene
    controller->SpeedButton();
    EXPECT_EQ(controller->moveSpeed, 1.5f);
    EXPECT_FALSE(controller->isRun);
}

TEST_F(SecondController, TheBiteShowsWhileTheFlagHoldsAndEndsHalfASecondLater) {
    controller->isAttack = true;
    steps(1);
    EXPECT_EQ(clips->currentClip(), "biteHigh");
    steps(24);
    EXPECT_TRUE(controller->isAttack);
    steps(2);
    EXPECT_FALSE(controller->isAttack);
}

// Beside the crocodile controller: still while it eats.
TEST_F(SecondController, HoldsStillWhileTheCrocodileControllerEats) {
    auto* crocodile = animal->AddComponent<Human_Controller1>();
    steps(1);
    crocodile->stopwalk = true;
    sticks(1, 0, 1);
    steps(10);
    EXPECT_EQ(animal->transform().position(), Vector3(0, 0, 0));
    crocodile->stopwalk = false;
    steps(10);
    EXPECT_GT(animal->transform().position().z, 0.1f);
}

}  // namespace
}  // namespace sj::test
