#include <cmath>

#include "creature/CreatureTestKit.h"
#include "platform/core/Mathf.h"
#include "platform/input/DirectSteering.h"
#include "platform/input/InputClasses.h"
#include "platform/input/SteeringSetting.h"
#include "platform/ui/Text.h"
#include "platform/packages/FollowCameraRig.h"
#include "platform/store/Prefs.h"
#include "saved_state/SavedKeyNames.h"

namespace sj::test {
namespace {

// The crocodile of the shipped template under the follow camera, steered by the direct
// scheme: the stick's direction, seen from the camera, is where it should head.
class DirectSteeringDrive : public CreatureTest {
protected:
    FollowCameraRig* rig = nullptr;
    void SetUp() override {
        CreatureTest::SetUp();
        GameObject* rigObject = engine.find("CameraRig");
        rig = rigObject->AddComponent<FollowCameraRig>();
        rig->offset = {0, 1.5f, 0};
        engine.find("CameraRig/Main Camera")->transform().setLocalPosition({0, 6, -11});
        rig->SetTarget(&croc->transform());
        frames(2);
    }
    void TearDown() override { Prefs::SetString(DirectSteering::kSavedKey, ""); }
};

TEST_F(DirectSteeringDrive, APushInAnyOfEightDirectionsBringsTheHeadingThereInBoundedTime) {
    Prefs::SetString(DirectSteering::kSavedKey, DirectSteering::kDirect);
    // Turning half round at the template's 100 degrees per second takes 1.8 s.
    const double bound = 180.0 / controller->turnSpeed + 0.5;
    float cameraYaw = engine.find("CameraRig")->transform().eulerAngles().y;
    for (int k = 0; k < 8; ++k) {
        const float angle = 45.0f * static_cast<float>(k);
        const float a = angle * Mathf::Deg2Rad;
        const float goal = cameraYaw + angle;  // relative to where the camera looked
        stick(std::cos(a), std::sin(a));
        double reached = -1;
        const double start = now();
        while (now() - start < bound + 1.0) {
            frames(1);
            if (reached < 0 && std::fabs(Mathf::DeltaAngle(yaw(), goal)) <= 10.0f) reached = now() - start;
        }
        EXPECT_GE(reached, 0) << "direction " << angle << " heading " << yaw();
        EXPECT_LE(reached, bound) << "direction " << angle;
        // Still on it after holding the stick, and it went somewhere, not just turned.
        EXPECT_LE(std::fabs(Mathf::DeltaAngle(yaw(), goal)), 10.0f) << "direction " << angle;
        releaseStick();
        frames(60);  // the camera settles behind; the next push is seen from there
        cameraYaw = engine.find("CameraRig")->transform().eulerAngles().y;
    }
    EXPECT_GT(Vector3::Distance(position(), {0, 0, 0}), 5.0f);
}

TEST_F(DirectSteeringDrive, TheClassicSchemeKeepsTheControllersOwnRules) {
    Prefs::SetString(DirectSteering::kSavedKey, DirectSteering::kClassic);
    stick(0.6f, 0.6f);  // a diagonal push walks straight in the classic scheme
    frames(50);
    EXPECT_NEAR(yaw(), 0.0f, 0.5f);
    EXPECT_GT(position().z, 1.0f);
}

// The scheme per device when the player has not chosen, and the choice once made.
TEST(SteeringScheme, DeviceDefaultsAndTheSavedChoice) {
    using S = DirectSteering::Scheme;
    struct Case {
        S scheme;
        StickSource source;
        bool direct;
    } cases[] = {
        {S::Automatic, StickSource::Touch, true},    {S::Automatic, StickSource::Gamepad, true},
        {S::Automatic, StickSource::Keyboard, false}, {S::Automatic, StickSource::Script, false},
        {S::Direct, StickSource::Keyboard, true},     {S::Classic, StickSource::Touch, false},
    };
    for (const Case& c : cases) EXPECT_EQ(DirectSteering::directFor(c.scheme, c.source), c.direct);
    EXPECT_EQ(std::string_view(keys::SteeringScheme), std::string_view(DirectSteering::kSavedKey));

    DirectSteering steering([] {
        DirectSteering::Frame f;
        f.valid = true;
        f.heading = {0, 0, 1};
        f.view = {0, 0, 1};
        return f;
    });
    // A touch stick pushed right: turn right, walking round the bend; pulled back: turn
    // on the spot.
    EXPECT_EQ(steering.steer({1, 0}, StickSource::Touch), (Vector2{1, 0.5f}));
    EXPECT_EQ(steering.steer({0, -1}, StickSource::Touch).y, 0.0f);
    EXPECT_EQ(std::fabs(steering.steer({0, -1}, StickSource::Touch).x), 1.0f);
    // Inside the dead zone: nothing.
    EXPECT_EQ(steering.steer({0.1f, 0.05f}, StickSource::Touch), (Vector2{0, 0}));
    // Nearly straight ahead and far: run without turning.
    EXPECT_EQ(steering.steer({0.02f, 1}, StickSource::Touch), (Vector2{0, 1}));
    // The keyboard keeps the classic rules until the player picks direct.
    EXPECT_EQ(steering.steer({1, 0}, StickSource::Keyboard), (Vector2{1, 0}));
    EXPECT_EQ(steering.steer({-0.5f, 0.5f}, StickSource::Keyboard), (Vector2{-0.5f, 0.5f}));
    DirectSteering::saveScheme(S::Direct);
    EXPECT_EQ(DirectSteering::savedScheme(), S::Direct);
    EXPECT_EQ(steering.steer({-0.5f, 0.5f}, StickSource::Keyboard).x, -1.0f);
    DirectSteering::saveScheme(S::Automatic);
}

// The operations a settings screen binds: each choice is saved and named on its text.
TEST(SteeringScheme, TheSettingsOperationsSaveTheChoiceAndNameIt) {
    registerInputClasses();
    registerUiClasses();
    Engine engine;
    GameObject* row = engine.createObject("SteeringRow");
    auto* words = row->AddComponent<Text>();
    auto* setting = row->AddComponent<SteeringSetting>();
    setting->label = words;
    engine.frame(0.02);
    EXPECT_EQ(words->text, setting->automaticWords);
    setting->ToggleSteering();  // from the device default (direct on a phone) to classic
    EXPECT_EQ(Prefs::GetString(DirectSteering::kSavedKey), "classic");
    EXPECT_EQ(words->text, setting->classicWords);
    setting->ToggleSteering();
    EXPECT_EQ(Prefs::GetString(DirectSteering::kSavedKey), "direct");
    EXPECT_EQ(words->text, setting->directWords);
    EXPECT_EQ(setting->callOperation("UseClassicSteering", {}), "");
    EXPECT_EQ(DirectSteering::savedScheme(), DirectSteering::Scheme::Classic);
    DirectSteering::saveScheme(DirectSteering::Scheme::Automatic);
}

}  // namespace
}  // namespace sj::test
