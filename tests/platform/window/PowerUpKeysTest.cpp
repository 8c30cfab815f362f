// Keys 1 to 4 and the gamepad's B, X, Y and left shoulder press the four on-screen
// power-up buttons, as a finger would: a locked button takes nothing.
#include <gtest/gtest.h>

#include "InputTestScene.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/InputRouter.h"

namespace sj::test {
namespace {

// Logs the argument that each button's onClick carries, so one list shows which buttons fired, in
// what order and how often.
class PowerUpBoard : public Component {
public:
    static void Describe(ClassBuilder<PowerUpBoard>& c) { c.op("PowerUps", &PowerUpBoard::PowerUps); }
    void PowerUps(int value) { used.push_back(value); }
    std::vector<int> used;
};

// Name, position and argument all follow i: for i = 2 the button is PowerUp2, at x = -240 + 320 =
// 80 from the bottom centre, and passes 2. At 160 apart and 92 wide the buttons don't overlap.
std::string boardScene() {
    std::string buttons;
    for (int i = 0; i < 4; ++i) {
        // The comma goes before each button but the first, as JSON allows none after the last.
        if (i) buttons += ",";
        buttons += R"({"name": "PowerUp)" + std::to_string(i) + R"(", "position": [)" + std::to_string(-240 + 160 * i) +
                   R"(, 80, 0], "components": [{"class": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [92, 92]}, {"class": "Image"}, {"class": "Button", "onClick": [{"target": "Board", "call": "PowerUpBoard.PowerUps", "arg": )" +
                   std::to_string(i) + "}]}]}";
    }
    return R"({"objects": [{"name": "Board", "components": [{"class": "PowerUpBoard"}]},
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [)" + buttons + "]}]}";
}

class PowerUpKeys : public ::testing::Test {
protected:
    void SetUp() override {
        // loadScene registers Hud and the shared classes but not this one, so it has to be added
        // before the scene text is parsed.
        ClassRegistry::global().add<PowerUpBoard>("PowerUpBoard");
        const std::string scene = boardScene();
        loadScene(engine, scene.c_str());
        board = engine.find("Board")->GetComponent<PowerUpBoard>();
        router.setWindowSize({1280, 720}, {1280, 720});
        engine.frame(0.02);
    }
    void send(const SDL_Event& e) { router.handleEvent(e); }
    void frame() { engine.frame(0.02); }

    // Declared first because the members below are built from it; it is also destroyed after them.
    Engine engine;
    InputState input{engine};
    UiEventSystem ui{engine};
    InputRouter router{engine, input};
    PowerUpBoard* board = nullptr;
};

TEST_F(PowerUpKeys, NumberKeysAndPadButtonsPressTheirPowerUpButtonUnlessLocked) {
    const SDL_Scancode keys[] = {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4};
    for (SDL_Scancode k : keys) {
        // Down and up get a frame each, so the key is held for a whole frame. The exact list
        // expected below also rules out a second press on release, which would give 0, 0, 1, 1 and
        // so on.
        send(keyEvent(k, true));
        frame();
        send(keyEvent(k, false));
        frame();
    }
    EXPECT_EQ(board->used, (std::vector<int>{0, 1, 2, 3}));

    board->used.clear();
    // No device-added event is sent for this pad, so its buttons must work from the id alone.
    const SDL_JoystickID pad = 2;
    const SDL_GameControllerButton buttons[] = {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
                                                SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_LEFTSHOULDER};
    for (SDL_GameControllerButton b : buttons) {
        send(padButton(pad, b, true));
        frame();
        send(padButton(pad, b, false));
        frame();
    }
    EXPECT_EQ(board->used, (std::vector<int>{0, 1, 2, 3}));

    // A running or recharging power-up locks its button: its key presses nothing.
    board->used.clear();
    // Names count from 0 and keys from 1, so PowerUp2 belongs to key 3.
    engine.find("Canvas/PowerUp2")->GetComponent<Button>()->interactable = false;
    send(keyEvent(SDL_SCANCODE_3, true));
    frame();
    send(keyEvent(SDL_SCANCODE_3, false));
    frame();
    EXPECT_TRUE(board->used.empty());
}

}  // namespace
}  // namespace sj::test
