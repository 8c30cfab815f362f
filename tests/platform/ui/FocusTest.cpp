// Keyboard and gamepad focus on the buttons a finger could press.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/input/InputState.h"
#include "platform/input/Joystick.h"
#include "platform/input/UiFocusKeys.h"
#include "platform/ui/BackControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFocus.h"

namespace sj::test {
namespace {

class Focus : public ::testing::Test {
protected:
    // A menu of a 2x2 grid of buttons, a back button top-left and a hidden dialog that
    // covers the whole screen with one close button.
    void SetUp() override {
        canvas = makeCanvas(engine);
        for (auto [name, x, y] : {std::tuple{"A", -200.f, 100.f}, {"B", 200.f, 100.f}, {"C", -200.f, -100.f},
                                  {"D", 200.f, -100.f}, {"Back", -560.f, 300.f}})
            add(canvas, name, {x, y});
        dialog = makeElement(canvas, "Dialog", {0, 0}, {1280, 720});
        add(dialog, "Close", {0, -50});
        dialog->SetActive(false);
        engine.frame(0.02);
    }
    Button* add(GameObject* parent, const std::string& name, Vector2 at) {
        GameObject* obj = makeElement(parent, name, at, {160, 80});
        auto* b = obj->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks += name + " "; });
        return b;
    }
    std::string focusedName() {
        Selectable* b = focus.focused();
        return b ? b->gameObject().name : "none";
    }
    void press(KeyCode k) {
        input.pressKey(k);
        for (int i = 0; i < 3; ++i) engine.frame(0.02);
    }

    Engine engine;
    InputState input{engine};
    UiEventSystem ui{engine};
    UiFocus focus{engine, ui};
    UiFocusKeys keys{engine, input, focus};
    GameObject* canvas = nullptr;
    GameObject* dialog = nullptr;
    std::string clicks;
};

TEST_F(Focus, ArrowsMoveToTheNearestButtonThatWay) {
    EXPECT_EQ(focusedName(), "none");  // nothing shows until a key is used
    press(KeyCode::RightArrow);
    EXPECT_EQ(focusedName(), "Back");  // the highest button first
    struct Step {
        KeyCode key;
        const char* to;
    };
    for (Step s : {Step{KeyCode::DownArrow, "A"}, {KeyCode::RightArrow, "B"}, {KeyCode::RightArrow, "B"},
                   {KeyCode::DownArrow, "D"}, {KeyCode::LeftArrow, "C"}, {KeyCode::UpArrow, "A"}}) {
        press(s.key);
        EXPECT_EQ(focusedName(), s.to);
    }
    EXPECT_EQ(clicks, "");
    press(KeyCode::Return);
    press(KeyCode::Space);
    EXPECT_EQ(clicks, "A A ");
}

TEST_F(Focus, AGamepadPushMovesOnceUntilTheStickComesBack) {
    press(KeyCode::DownArrow);  // Back
    auto hold = [&](float v) {
        input.setDeviceAxis("Vertical", v);
        for (int i = 0; i < 3; ++i) engine.frame(0.02);
    };
    hold(-1);  // the d-pad down
    EXPECT_EQ(focusedName(), "A");
    hold(-1);  // still held: no repeat
    hold(-0.3f);  // the stick only a little way: not a push
    EXPECT_EQ(focusedName(), "A");
    hold(-0.8f);
    EXPECT_EQ(focusedName(), "C");
    hold(0);
}

TEST_F(Focus, KeysOnlyReachWhatAFingerCould) {
    press(KeyCode::DownArrow);
    press(KeyCode::DownArrow);
    EXPECT_EQ(focusedName(), "A");
    // A button that stops being interactable loses the focus and takes no press.
    canvas->transform().GetChild(0)->gameObject().GetComponent<Button>()->interactable = false;
    EXPECT_EQ(focusedName(), "none");
    press(KeyCode::Return);  // focuses the first button again, presses nothing
    EXPECT_EQ(clicks, "");
    EXPECT_EQ(focusedName(), "Back");
    // A dialog over everything: only its button can be reached, and Esc presses it.
    dialog->SetActive(true);
    EXPECT_EQ(focusedName(), "none");
    ASSERT_EQ(focus.candidates().size(), 1u);
    press(KeyCode::Escape);
    EXPECT_EQ(clicks, "Close ");
    dialog->SetActive(false);
    press(KeyCode::Backspace);  // the gamepad's B
    EXPECT_EQ(clicks, "Close Back ");
}

TEST_F(Focus, AMarkedButtonIsTheBackControlAndAScreenWithoutOneIgnoresEsc) {
    canvas->transform().GetChild(4)->gameObject().SetActive(false);  // no "Back"
    EXPECT_EQ(focus.backControl(), nullptr);
    press(KeyCode::Escape);
    EXPECT_EQ(clicks, "");
    canvas->transform().GetChild(3)->gameObject().AddComponent<BackControl>();
    press(KeyCode::Escape);
    EXPECT_EQ(clicks, "D ");
}

TEST_F(Focus, LeftAndRightMoveAFocusedSliderUpAndDownLeaveIt) {
    GameObject* bar = makeElement(canvas, "Volume", {0, -280}, {400, 30});
    auto* slider = bar->AddComponent<Slider>();
    slider->setValue(0.5f);
    engine.frame(0.02);
    press(KeyCode::DownArrow);  // Back
    for (KeyCode k : {KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::DownArrow}) press(k);
    EXPECT_EQ(focusedName(), "Volume");
    press(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    for (int i = 0; i < 8; ++i) press(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);  // kept within its range
    press(KeyCode::Return);  // not a button: nothing is pressed
    EXPECT_EQ(clicks, "");
    press(KeyCode::UpArrow);
    EXPECT_EQ(focusedName(), "C");
}

TEST_F(Focus, AStickAFingerCanReachMeansTheScreenIsPlayedAndKeysSteer) {
    GameObject* stick = makeElement(canvas, "Stick", {-450, -200}, {200, 200});
    stick->AddComponent<Joystick>();
    EXPECT_FALSE(focus.navigationActive());
    press(KeyCode::DownArrow);
    press(KeyCode::Space);
    EXPECT_EQ(focusedName(), "none");
    EXPECT_EQ(clicks, "");
    // A pause panel over the stick: the menu keys work again.
    GameObject* pause = makeElement(canvas, "PausePanel", {0, 0}, {1280, 720});
    add(pause, "Resume", {0, 0});
    engine.frame(0.02);
    EXPECT_TRUE(focus.navigationActive());
    press(KeyCode::DownArrow);
    EXPECT_EQ(focusedName(), "Resume");
}

}  // namespace
}  // namespace sj::test
