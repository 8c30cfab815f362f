/*
 * Feeds a virtual SDL game controller through the real event queue and checks what the game reads
 * from it. Values set on the stick become visible only after pump() passes SDL's events to the
 * router; button edges and the Hud's calls need an engine.frame() after that. Where SDL cannot
 * make such a device, the test is skipped.
 */
#include <gtest/gtest.h>

#include "InputTestScene.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/InputRouter.h"

namespace sj::test {
namespace {

// A gamepad made by SDL itself (no hardware): its events come through SDL's queue as a
// real pad's would.
class VirtualPad : public ::testing::Test {
protected:
    void SetUp() override {
        loadScene(engine, kHudScene);
        hud = engine.find("Hud")->GetComponent<Hud>();
        router = std::make_unique<InputRouter>(engine, input);
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (device < 0) GTEST_SKIP() << "no virtual joysticks: " << SDL_GetError();
        // The router has to see the device-added event first: SDL_JoystickFromInstanceID finds
        // only joysticks that are already open.
        pump();
        ASSERT_EQ(router->gamepads().connectedCount(), 1u);
        stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(stick, nullptr);
        engine.frame(0.02);
    }
    // Also runs after a skip, when device is still negative. The router is kept until the removal
    // event has been pumped through it.
    void TearDown() override {
        if (device >= 0) {
            SDL_JoystickDetachVirtual(device);
            pump();
        }
        router.reset();
    }
    // What the window's event loop does each frame.
    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) router->handleEvent(e);
    }

    // Declared first, so it outlives the members built on it.
    Engine engine;
    InputState input{engine};
    UiEventSystem ui{engine};
    std::unique_ptr<InputRouter> router;
    Hud* hud = nullptr;
    int device = -1;
    SDL_Joystick* stick = nullptr;
};

TEST_F(VirtualPad, StickAndButtonsArriveAsControllerEvents) {
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -24000);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 24000);
    pump();
    // -24000 / 32767 is about -0.73, with no rescaling for the dead zone.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -24000.0f / 32767, 1e-3f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), -24000.0f / 32767, 1e-3f) << "pushed down is backwards";
    // The right stick turns the camera; a slight tilt reads nothing.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 30000);
    // 3000 / 32767 is about 0.09, which falls in the dead zone and reads exactly 0.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTY, 3000);
    pump();
    EXPECT_NEAR(input.deviceAxis("LookHorizontal"), 30000.0f / 32767, 1e-3f);
    EXPECT_EQ(input.deviceAxis("LookVertical"), 0.0f);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    pump();
    engine.frame(0.02);
    EXPECT_TRUE(Input::GetButtonDown("Attack"));
    // The release and the START press go through in one pump, and both must be handled.
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
    pump();
    engine.frame(0.02);
    engine.frame(0.02);
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"Attack", "PauseButton"}));

    SDL_JoystickDetachVirtual(device);
    // Tells TearDown that the device is already gone, so it does not detach it twice.
    device = -1;
    pump();
    EXPECT_EQ(router->gamepads().connectedCount(), 0u);
    // The left stick was still tilted when the pad went, so this 0 comes from the removal alone.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

}  // namespace
}  // namespace sj::test
