/*
 * Plays finger input on an on-screen fixed stick and a floating stick and reads the axis values
 * that game code would see. Touches enter through InputState, the UI event system passes them to
 * the controls during engine frames, and the controls feed the primary or the secondary joystick
 * channel. Tests therefore queue touches, run a frame and only then read an axis. The scene is
 * loaded from JSON text, so the classes have to be registered first.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneFileLoader.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/InputClasses.h"
#include "platform/input/InputState.h"
#include "platform/input/Joystick.h"
#include "platform/input/Input.h"
#include "platform/input/JoystickInput.h"
#include "platform/ui/UiTestScene.h"

namespace sj::test {
namespace {

// The gameplay controls as a scene lays them out on a 1280x720 canvas: the fixed stick
// (centre at 200, 200; range 100) with its knob at the bottom-left, and the floating
// stick's touch area over the right half.
constexpr const char* kControls = R"({"objects": [
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Stick", "position": [200, 200, 0],
     "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [240, 240]},
                    {"class": "Image"},
                    {"class": "Joystick", "movementRange": 100, "handle": "Canvas/Stick/Knob"}],
     "children": [{"name": "Knob", "components": [{"class": "RectTransform", "sizeDelta": [80, 80]},
                                                  {"class": "Image"}]}]},
    {"name": "TurnArea",
     "components": [{"class": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"class": "Image"},
                    {"class": "FloatingJoystick", "handleRange": 50, "deadZone": 0.1,
                     "background": "Canvas/TurnArea/Base", "handle": "Canvas/TurnArea/Base/Knob"}],
     "children": [{"name": "Base", "components": [{"class": "RectTransform", "sizeDelta": [120, 120]},
                                                  {"class": "Image"}],
                   "children": [{"name": "Knob", "components": [{"class": "RectTransform", "sizeDelta": [40, 40]},
                                                                {"class": "Image"}]}]}]}]}]})";

class Joysticks : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader looks classes up by name, so both registrations must come before loadText.
        registerUiClasses();
        registerInputClasses();
        ObjectTree tree;
        auto errors = SceneFileLoader(engine).loadText(kControls, "controls", tree);
        ASSERT_TRUE(errors.empty()) << errors.front();
        engine.adopt(std::move(tree));
        stick = engine.find("Canvas/Stick")->GetComponent<Joystick>();
        turn = engine.find("Canvas/TurnArea")->GetComponent<FloatingJoystick>();
        // Lets the components start before a test touches them.
        engine.frame(0.02);
    }
    // The primary channel is the default of GetAxis; the secondary one has to be named.
    float primary(const char* axis) { return JoystickInput::GetAxis(axis); }
    float secondary(const char* axis) { return JoystickInput::GetAxis(axis, JoystickChannel::Secondary); }
    // Declared first, since input and ui are built on it and are destroyed before it.
    Engine engine;
    InputState input{engine};
    UiEventSystem ui{engine};
    Joystick* stick = nullptr;
    FloatingJoystick* turn = nullptr;
};

TEST_F(Joysticks, DraggingTheStickGivesAxisValuesAndReleaseReturnsZero) {
    input.touchBegan(0, {200, 200});
    engine.frame(0.02);
    EXPECT_EQ(primary("Horizontal"), 0);
    // Offsets from the centre are divided by the range of 100: 50 / 100 = 0.5 and -25 / 100 =
    // -0.25. The knob moves by the same 50 and -25 units.
    input.touchMoved(0, {250, 175});  // half right, a quarter down
    engine.frame(0.02);
    EXPECT_FLOAT_EQ(primary("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(primary("Vertical"), -0.25f);
    EXPECT_EQ(engine.find("Canvas/Stick/Knob")->GetComponent<RectTransform>()->anchoredPosition(),
              (Vector2{50, -25}));
    input.touchMoved(0, {200, 500});  // far beyond the range: held at the rim
    engine.frame(0.02);
    EXPECT_FLOAT_EQ(primary("Horizontal"), 0);
    EXPECT_FLOAT_EQ(primary("Vertical"), 1);
    EXPECT_EQ(secondary("Vertical"), 0) << "the primary stick does not feed the secondary input";
    EXPECT_EQ(Input::GetAxis("Vertical"), 0) << "nor the platform axes";
    input.touchEnded(0, {200, 500});
    engine.frame(0.02);
    EXPECT_EQ(primary("Horizontal"), 0);
    EXPECT_EQ(primary("Vertical"), 0);
    EXPECT_EQ(engine.find("Canvas/Stick/Knob")->GetComponent<RectTransform>()->anchoredPosition(), (Vector2{0, 0}));
}

TEST_F(Joysticks, RangeIsInCanvasUnitsOnAnyWindowSize) {
    // The canvas is laid out for 1280x720, so here one canvas unit covers two pixels. A drag of
    // 100 pixels is 50 units, half the range of 100.
    ui.setScreenSize({2560, 1440});  // twice the reference: the stick's centre moves to 400, 400
    input.touchBegan(0, {400, 400});
    input.touchMoved(0, {500, 400});
    // Press and move were both given before a frame ran, so two frames pass before the axis is
    // read.
    engine.frame(0.02);
    engine.frame(0.02);
    EXPECT_FLOAT_EQ(primary("Horizontal"), 0.5f);
}

TEST_F(Joysticks, FloatingStickAppearsUnderTheFingerAndFeedsTheSecondaryInput) {
    GameObject* base = engine.find("Canvas/TurnArea/Base");
    EXPECT_FALSE(base->activeSelf()) << "hidden at rest";
    input.touchBegan(1, {1000, 300});
    engine.frame(0.02);
    EXPECT_TRUE(base->activeSelf());
    // The base is moved so that its centre lies under the finger, which makes any touch point the
    // zero position.
    EXPECT_EQ(ui.place(*base)->rect.center(), (Vector2{1000, 300}));
    EXPECT_EQ(secondary("Horizontal"), 0);
    // 25 to the left over a handle range of 50 gives -0.5. The dead zone does not rescale values
    // beyond it, or this would be nearer to 0.
    input.touchMoved(1, {975, 300});
    engine.frame(0.02);
    EXPECT_FLOAT_EQ(secondary("Horizontal"), -0.5f);
    EXPECT_EQ(primary("Horizontal"), 0);
    // 3 / 50 = 0.06, below the dead zone of 0.1.
    input.touchMoved(1, {1003, 300});  // within the dead zone
    engine.frame(0.02);
    EXPECT_EQ(secondary("Horizontal"), 0);
    input.touchEnded(1, {1003, 300});
    engine.frame(0.02);
    EXPECT_FALSE(base->activeSelf());
    EXPECT_EQ(secondary("Horizontal"), 0);
}

TEST_F(Joysticks, BothSticksAtOnceWithTwoFingers) {
    input.touchBegan(0, {200, 200});
    input.touchBegan(1, {1000, 300});
    engine.frame(0.02);
    input.touchMoved(0, {200, 300});
    input.touchMoved(1, {1050, 300});
    engine.frame(0.02);
    EXPECT_FLOAT_EQ(primary("Vertical"), 1);
    EXPECT_FLOAT_EQ(secondary("Horizontal"), 1);
    // Each stick follows the finger that pressed it, so lifting finger 0 must not release the
    // stick held by finger 1.
    input.touchEnded(0, {200, 300});
    engine.frame(0.02);
    EXPECT_EQ(primary("Vertical"), 0);
    EXPECT_FLOAT_EQ(secondary("Horizontal"), 1);
}

TEST_F(Joysticks, StickHiddenOrRemovedWhileHeldLetsGo) {
    input.touchBegan(0, {200, 200});
    input.touchMoved(0, {300, 200});
    engine.frame(0.02);
    engine.frame(0.02);
    ASSERT_FLOAT_EQ(primary("Horizontal"), 1);
    engine.find("Canvas/Stick")->SetActive(false);
    // No frame runs in between: hiding the stick has to clear its axis at once, or the last push
    // would stay in force.
    EXPECT_EQ(primary("Horizontal"), 0);
    engine.find("Canvas/Stick")->SetActive(true);
    // The finger is still down while its control goes away. Its later move and release must reach
    // nothing, and the stick and turn pointers may no longer be used.
    Destroy(engine.find("Canvas"));
    input.touchMoved(0, {250, 200});
    input.touchEnded(0, {250, 200});
    engine.frame(0.02);
    engine.frame(0.02);
    EXPECT_EQ(primary("Horizontal"), 0);
}

TEST_F(Joysticks, NonInteractableStickIgnoresTheFinger) {
    stick->interactable = false;
    input.touchBegan(0, {250, 200});
    engine.frame(0.02);
    EXPECT_EQ(primary("Horizontal"), 0);
}

TEST_F(Joysticks, KeyboardStillDrivesTheJoystickInputsAndRunStaysZero) {
    input.setKey(KeyCode::D, true);
    // 30 frames are 0.6 s; at 3 units per second the keyboard axis reaches 1 after a third of a
    // second and stays there.
    for (int i = 0; i < 30; ++i) engine.frame(0.02);
    EXPECT_FLOAT_EQ(primary("Horizontal"), 1);
    EXPECT_EQ(primary("run"), 0);
    EXPECT_EQ(Input::GetAxis("run"), 0);
    // A pushed stick and the keyboard together: the value farther from 0 counts.
    input.touchBegan(0, {200, 200});
    // 50 left of the centre is -0.5, which is nearer to 0 than the keyboard's 1.
    input.touchMoved(0, {150, 200});
    engine.frame(0.02);
    engine.frame(0.02);
    EXPECT_FLOAT_EQ(primary("Horizontal"), 1);
}

}  // namespace
}  // namespace sj::test
