/*
 * Checks how SDL events turn into the game's input: keys, mouse, fingers, gamepads and loss of
 * focus. The fixture hands made-up events straight to the router, with no window, device or SDL
 * queue, then runs an engine frame so that button edges, touches and UI presses take effect. A
 * test scene's Hud records the calls its buttons make, which shows whether an input reached a
 * scene control and how often. Held keys, touches and pad state carry over between frames, so the
 * order of sends and frames inside a test matters.
 */
#include <gtest/gtest.h>

#include "InputTestScene.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/InputKeyMap.h"
#include "platform/window/InputRouter.h"

namespace sj::test {
namespace {

class Router : public ::testing::Test {
protected:
    void SetUp() override {
        loadScene(engine, kHudScene);
        hud = engine.find("Hud")->GetComponent<Hud>();
        // Window points and drawable pixels are the same size here, so event coordinates need only
        // the vertical flip.
        router.setWindowSize({1280, 720}, {1280, 720});
        engine.frame(0.02);
    }
    void send(const SDL_Event& e) { router.handleEvent(e); }
    void frame() { engine.frame(0.02); }

    // Members are built in this order, and the router needs both the engine and the input state.
    Engine engine;
    InputState input{engine};
    UiEventSystem ui{engine};
    InputRouter router{engine, input};
    Hud* hud = nullptr;
};

// Scancodes name a position and not a letter, so the layout in use does not matter. Keypad Enter
// shares Return, and a key without a mapping, such as F5, gives None.
TEST(InputKeyMapping, KeysAreFoundByTheirPlaceOnTheKeyboard) {
    const std::pair<SDL_Scancode, KeyCode> table[] = {
        {SDL_SCANCODE_W, KeyCode::W},           {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_Z, KeyCode::Z},           {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},      {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_SPACE, KeyCode::Space},   {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift}, {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},    {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_KP_ENTER, KeyCode::Return}, {SDL_SCANCODE_F5, KeyCode::None}};
    for (const auto& [sc, key] : table) EXPECT_EQ(InputKeyMap::fromScancode(sc), key) << SDL_GetScancodeName(sc);
}

TEST_F(Router, MovementRunAndTheNewButtonsFollowTheKeyboard) {
    send(keyEvent(SDL_SCANCODE_W, true));
    send(keyEvent(SDL_SCANCODE_LEFT, true));
    send(keyEvent(SDL_SCANCODE_LSHIFT, true));
    frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    EXPECT_TRUE(Input::GetButton("run"));
    send(keyEvent(SDL_SCANCODE_W, false));
    send(keyEvent(SDL_SCANCODE_SPACE, true));
    // Sent in the same frame as the real press; it must neither add a press nor keep GetButtonDown
    // true in the next frame.
    send(keyEvent(SDL_SCANCODE_SPACE, true, /*repeat*/ true));
    frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
    EXPECT_TRUE(Input::GetButtonDown("Attack"));
    frame();
    EXPECT_TRUE(Input::GetButton("Attack"));
    EXPECT_FALSE(Input::GetButtonDown("Attack")) << "a key repeat is not a new press";
    // An unmapped key is reported as not handled.
    EXPECT_FALSE(router.handleEvent(keyEvent(SDL_SCANCODE_F5, true)));
}

TEST_F(Router, MouseAndFingersArePixelsFromTheBottomLeft) {
    send(mouseMotion(100, 20));
    frame();
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);
    // SDL counts y from the top: 720 - 20 = 700.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 700);

    // A window of 640x360 points drawn at 1280x720 pixels.
    router.setWindowSize({640, 360}, {1280, 720});
    // Two pixels per point: x is 100 * 2 = 200 and y is 720 - 20 * 2 = 680.
    send(mouseMotion(100, 20));
    // Finger positions are fractions of the window, so they scale by the pixel size directly: 0.25
    // * 1280 = 320 and 720 - 0.1 * 720 = 648.
    send(finger(SDL_FINGERDOWN, 1001, 0.25f, 0.1f));
    frame();
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 200);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 680);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 320);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 648);
    // The UI lays out in drawable pixels, not in window points.
    EXPECT_EQ(ui.screenSize(), (Vector2{1280, 720}));
}

TEST_F(Router, FingersGetTheLowestFreeIdAndMadeUpEventsAreDropped) {
    send(finger(SDL_FINGERDOWN, 1001, 0.1f, 0.5f));
    send(finger(SDL_FINGERDOWN, 1002, 0.2f, 0.5f));
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    send(finger(SDL_FINGERUP, 1001, 0.1f, 0.5f));
    // Two frames let the lifted touch leave the list before the next finger lands.
    frame();
    frame();
    send(finger(SDL_FINGERDOWN, 1003, 0.3f, 0.5f));
    frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // The new finger comes second in the list although its id is 0, so a touch's index and its
    // fingerId must not be mixed up.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the freed id is used again";

    // SDL's mouse events made from touches, and touches made from the mouse.
    EXPECT_FALSE(router.handleEvent(mouseButton(10, 10, true, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(router.handleEvent(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    frame();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(Router, MouseClicksAndTapsPressTheButtonsUnderThem) {
    // The attack button's centre is at (1120, 160) from the bottom-left: (1120, 560) in the window.
    send(mouseMotion(1120, 560));
    send(mouseButton(1120, 560, true));
    frame();
    // Down and up fall in separate frames, and the pair must give a single call.
    send(mouseButton(1120, 560, false));
    frame();
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"Attack"}));

    // The same point as a fraction of the window: 0.875 across and about 0.778 down.
    send(finger(SDL_FINGERDOWN, 42, 1120.0f / 1280, 560.0f / 720));
    frame();
    send(finger(SDL_FINGERUP, 42, 1120.0f / 1280, 560.0f / 720));
    frame();
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"Attack", "Attack"}));
}

TEST_F(Router, EscapePausesThroughTheSceneControlAndResumesThroughThePanels) {
    send(keyEvent(SDL_SCANCODE_ESCAPE, true));
    frame();
    EXPECT_TRUE(Input::GetButtonDown("Pause"));
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"PauseButton"}));
    // The pause shows as a time scale of 0, which the focus test below relies on too.
    EXPECT_EQ(engine.time().timeScale(), 0);
    // Without this release the second Escape would not be a new press.
    send(keyEvent(SDL_SCANCODE_ESCAPE, false));
    frame();
    // Paused: the panel covers the pause button; Esc presses its resume button instead.
    send(keyEvent(SDL_SCANCODE_ESCAPE, true));
    frame();
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"PauseButton", "ResumeButton"}));
    EXPECT_EQ(engine.time().timeScale(), 1);
}

TEST_F(Router, EscapePressesNothingThatMerelyCoversThePauseControl) {
    // A panel without a resume button over the whole screen (a tutorial, say).
    GameObject* cover = engine.find("Canvas/PausePannel");
    // With its resume button hidden, the panel still covers the pause control but offers Escape
    // nothing to press.
    engine.find("Canvas/PausePannel/Resume")->SetActive(false);
    cover->SetActive(true);
    send(keyEvent(SDL_SCANCODE_ESCAPE, true));
    frame();
    // A second frame gives a press that arrives late the chance to show up.
    frame();
    EXPECT_TRUE(hud->calls.empty());
    // A pause button that is not interactable is not pressed either.
    cover->SetActive(false);
    engine.find("Canvas/PauseBtn")->GetComponent<Button>()->interactable = false;
    // Escape is still held from above, so it is let go first to make the next event a fresh press.
    send(keyEvent(SDL_SCANCODE_ESCAPE, false));
    send(keyEvent(SDL_SCANCODE_ESCAPE, true));
    frame();
    frame();
    EXPECT_TRUE(hud->calls.empty());
}

TEST_F(Router, SpaceBitesThroughTheAttackControl) {
    send(keyEvent(SDL_SCANCODE_SPACE, true));
    frame();
    // Holding and releasing Space must add up to one attack, not one for each edge.
    send(keyEvent(SDL_SCANCODE_SPACE, false));
    frame();
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"Attack"}));
}

TEST_F(Router, LosingFocusLetsGoOfEverythingAndPausesOnlyDuringPlay) {
    send(keyEvent(SDL_SCANCODE_D, true));
    send(finger(SDL_FINGERDOWN, 9, 0.1f, 0.9f));
    frame();
    ASSERT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    // Both events arrive before the next frame, as when a window is minimized, and must lead to
    // one pause together.
    send(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    // The dropped touch stays listed for this frame, so game code can see it end as Canceled.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"PauseButton"})) << "one pause for both events";

    // Already paused (time stopped): losing the focus again presses nothing.
    send(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    frame();
    EXPECT_EQ(hud->calls.size(), 1u);
}

TEST_F(Router, GamepadSticksAndButtonsFeedTheSameAxesAndButtons) {
    // No such device is open; the router goes by the id in the events alone.
    const SDL_JoystickID pad = 3;
    // 16384 / 32767 is just over 0.5. For the vertical axis, -32768 / 32767 would pass -1
    // slightly, yet the result must read as 1.
    send(padAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 16384));
    send(padAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768));
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1) << "stick up is forward";
    send(padAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 5000));  // 0.15: inside the dead zone
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    // The d-pad gives a full -1 while the stick rests in its dead zone.
    send(padButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
    send(padAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    EXPECT_FLOAT_EQ(Input::GetAxis("run"), 1);

    // A holds the bite like Space; the key stays down while either holds it.
    send(keyEvent(SDL_SCANCODE_SPACE, true));
    send(padButton(pad, SDL_CONTROLLER_BUTTON_A, true));
    frame();
    EXPECT_TRUE(Input::GetButtonDown("Attack"));
    // A still holds the key, so Attack stays down; the button-up comes only with A's release
    // below, and the Hud sees one attack in all.
    send(keyEvent(SDL_SCANCODE_SPACE, false));
    frame();
    EXPECT_TRUE(Input::GetButton("Attack"));
    send(padButton(pad, SDL_CONTROLLER_BUTTON_A, false));
    frame();
    EXPECT_TRUE(Input::GetButtonUp("Attack"));
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"Attack"}));

    send(padButton(pad, SDL_CONTROLLER_BUTTON_START, true));
    frame();
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"Attack", "PauseButton"}));
    // B is the menus' back key.
    send(padButton(pad, SDL_CONTROLLER_BUTTON_B, true));
    frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));

    // Unplugged: everything it held is let go.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = pad;
    send(removed);
    frame();
    // The stick was left fully up, the trigger fully pulled, and START and B down, so these four
    // checks pass only if the removal itself clears them.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    EXPECT_EQ(Input::GetAxis("run"), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Backspace));
}

}  // namespace
}  // namespace sj::test
