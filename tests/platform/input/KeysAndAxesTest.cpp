/*
 * Feeds key, mouse and gamepad state into InputState and reads it back through the static Input
 * and JoystickInput calls that scripts use. Key and mouse changes become visible at the next
 * engine frame, which also works out their down and up edges and moves the smoothed axes. Axis
 * overrides and gamepad values count at once, without a frame. The last tests cover reading with
 * no InputState alive and destroying it before or after its engine.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/JoystickInput.h"

namespace sj::test {
namespace {

class KeysAndAxes : public ::testing::Test {
protected:
    Engine engine;
    InputState input{engine};
};

// What a script sees of one key in each frame: held / went down / went up.
std::string keyState(KeyCode k) {
    // One character per query, with "-" for no: "HD-" means held and just gone down.
    return std::string(Input::GetKey(k) ? "H" : "-") + (Input::GetKeyDown(k) ? "D" : "-") +
           (Input::GetKeyUp(k) ? "U" : "-");
}

TEST_F(KeysAndAxes, ScriptedKeyPressIsDownForExactlyOneFrame) {
    input.pressKey(KeyCode::A);
    EXPECT_EQ(keyState(KeyCode::A), "---") << "nothing before the next frame";
    std::vector<std::string> frames;
    for (int i = 0; i < 3; ++i) {
        engine.frame(0.02);
        frames.push_back(keyState(KeyCode::A));
    }
    // The key is released by itself in the second frame, where it is no longer held and shows only
    // the up edge.
    EXPECT_EQ(frames, (std::vector<std::string>{"HD-", "--U", "---"}));
}

TEST_F(KeysAndAxes, HeldKeyIsDownOnlyInTheFrameItWentDown) {
    input.setKey(KeyCode::D, true);
    std::vector<std::string> frames;
    for (int i = 0; i < 3; ++i) {
        engine.frame(0.02);
        frames.push_back(keyState(KeyCode::D));
    }
    input.setKey(KeyCode::D, false);
    engine.frame(0.02);
    frames.push_back(keyState(KeyCode::D));
    // Pressed and released between two frames: both edges show in the one frame.
    input.setKey(KeyCode::D, true);
    input.setKey(KeyCode::D, false);
    engine.frame(0.02);
    frames.push_back(keyState(KeyCode::D));
    // In the last entry the key is not held, yet both edges are reported, so a tap shorter than a
    // frame is not lost.
    EXPECT_EQ(frames, (std::vector<std::string>{"HD-", "H--", "H--", "--U", "-DU"}));
}

TEST_F(KeysAndAxes, KeyNamesParseAsScriptsWriteThem) {
    struct Case {
        // Case does not matter, a bare digit means the key in the number row, and some keys have a
        // second name, such as "Enter" for Return. Empty or unknown names give no key.
        const char* name;
        std::optional<KeyCode> key;
    } cases[] = {{"A", KeyCode::A},           {"d", KeyCode::D},          {"Space", KeyCode::Space},
                 {"leftshift", KeyCode::LeftShift}, {"Shift", KeyCode::LeftShift}, {"UpArrow", KeyCode::UpArrow},
                 {"up", KeyCode::UpArrow},    {"7", KeyCode::Alpha7},     {"Alpha0", KeyCode::Alpha0},
                 {"Enter", KeyCode::Return},  {"Esc", KeyCode::Escape},   {"Mouse0", KeyCode::Mouse0},
                 {"", std::nullopt},          {"AA", std::nullopt},       {"F13", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(parseKeyCode(c.name), c.key) << c.name;
    EXPECT_EQ(keyCodeName(KeyCode::LeftArrow), "LeftArrow");
    // The overload taking a name returns whether that name was understood; the press itself shows
    // in the next frame.
    EXPECT_TRUE(input.pressKey("w"));
    EXPECT_FALSE(input.pressKey("Wubble"));
    engine.frame(0.02);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
}

TEST_F(KeysAndAxes, KeyboardDrivesTheAxesSmoothlyAndRawAtOnce) {
    input.setKey(KeyCode::W, true);
    engine.frame(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.3f, 1e-5);  // 3 units per second
    // With the first step these make 0.6 s, more than the third of a second needed to reach 1,
    // where the value is held.
    for (int i = 0; i < 5; ++i) engine.frame(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    // The opposite key as well: the sides cancel.
    input.setKey(KeyCode::DownArrow, true);
    engine.frame(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0);
    // Only the opposite side: snaps through 0 instead of sliding.
    input.setKey(KeyCode::W, false);
    engine.frame(0.1);
    // What was left on the positive side is dropped to 0 first; one step of 0.1 s at 3 units per
    // second then gives -0.3. Sliding down from the old value could not get there in a single
    // frame.
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.3f, 1e-5);
    // The joystick inputs follow the keyboard where no stick is pushed.
    EXPECT_NEAR(JoystickInput::GetAxis("Vertical"), -0.3f, 1e-5);
    EXPECT_NEAR(JoystickInput::GetAxis("Vertical", JoystickChannel::Secondary), -0.3f, 1e-5);
    input.setKey(KeyCode::DownArrow, false);
    for (int i = 0; i < 3; ++i) engine.frame(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
}

TEST_F(KeysAndAxes, HorizontalTakesAAndDAndTheArrows) {
    struct Case {
        KeyCode key;
        float raw;
    } cases[] = {{KeyCode::A, -1}, {KeyCode::LeftArrow, -1}, {KeyCode::D, 1}, {KeyCode::RightArrow, 1}};
    for (const Case& c : cases) {
        input.setKey(c.key, true);
        engine.frame(0.02);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.raw) << keyCodeName(c.key);
        // The release gets a frame of its own, so the next key is tested alone and does not cancel
        // against this one.
        input.setKey(c.key, false);
        engine.frame(0.02);
    }
}

TEST_F(KeysAndAxes, RunReadsZeroWithoutARunControlAndOneWithShift) {
    for (int i = 0; i < 3; ++i) engine.frame(0.02);
    input.setKey(KeyCode::W, true);  // moving is not running
    engine.frame(0.02);
    EXPECT_EQ(Input::GetAxis("run"), 0);
    EXPECT_EQ(JoystickInput::GetAxis("run"), 0);
    EXPECT_EQ(JoystickInput::GetAxis("run", JoystickChannel::Secondary), 0);
    input.setKey(KeyCode::RightShift, true);
    engine.frame(0.02);
    // A full 1 after one frame of 0.02 s: this axis is not smoothed, since a rise of 3 per second
    // would give only 0.06.
    EXPECT_EQ(Input::GetAxis("run"), 1);
    EXPECT_EQ(JoystickInput::GetAxis("run"), 1);
    EXPECT_TRUE(Input::GetButton("run"));
    input.setKey(KeyCode::RightShift, false);
    engine.frame(0.02);
    EXPECT_EQ(Input::GetAxis("run"), 0);
    EXPECT_EQ(JoystickInput::GetAxis("run"), 0);
}

TEST_F(KeysAndAxes, OverrideWinsEverywhereUntilCleared) {
    input.setKey(KeyCode::A, true);
    // Half a second is enough for the held key to bring the smoothed axis to -1, the value that
    // must return once the override is cleared.
    engine.frame(0.5);
    input.setAxisOverride("Horizontal", 0.5f);
    // The override replaces the raw value and both joystick channels too, not only the smoothed
    // axis.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f);
    EXPECT_EQ(JoystickInput::GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(JoystickInput::GetAxis("Horizontal", JoystickChannel::Secondary), 0.5f);
    input.setAxisOverride("run", 7);
    EXPECT_EQ(Input::GetAxis("run"), 1) << "kept within -1..1";
    input.clearAxisOverride("Horizontal");
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
}

TEST_F(KeysAndAxes, GamepadValuesPassTheDeadZoneAndTheFartherSourceWins) {
    // A small deflection counts as rest. The -0.6 below comes through unchanged, so the dead zone
    // does not rescale larger values.
    input.setDeviceAxis("Horizontal", 0.1f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    input.setDeviceAxis("Horizontal", -0.6f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.6f);
    input.setKey(KeyCode::D, true);
    engine.frame(0.1);  // keyboard at 0.3: the gamepad is farther from 0
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.6f);
    // Four steps of 0.3 in all would make 1.2 and are held at 1, which is now farther from 0 than
    // -0.6.
    for (int i = 0; i < 3; ++i) engine.frame(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
}

TEST_F(KeysAndAxes, FireButtonFollowsTheLeftMouseButton) {
    input.setMouseButton(0, true);
    engine.frame(0.02);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    engine.frame(0.02);
    // The down edge lasts one frame, while the button itself stays pressed.
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
}

TEST_F(KeysAndAxes, UnknownAxisReadsZeroAndIsReportedOnce) {
    std::vector<std::string> lines;
    // The sink collects lines of any level, so the count below also fails on unrelated output. It
    // refers to a local list and has to be removed before the test returns.
    Log::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    Log::SetEchoToStderr(false);
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    Log::SetSink({});
    Log::SetEchoToStderr(true);
    // Three reads of the same unknown axis, one of them as a button, give a single line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Input axis Jump is not set up"), std::string::npos) << lines[0];
}

// No InputState exists here, so the static calls must answer with resting values; a finger id of
// -1 stands for no touch.
TEST(InputWithoutService, ReadsAsNothingPressed) {
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(JoystickInput::GetAxis("run"), 0);
}

TEST(InputLifetime, ServiceAndEngineMayGoInEitherOrder) {
    {
        auto engine = std::make_unique<Engine>();
        InputState input(*engine);
        // The service outlives its engine here, so neither the key press nor its own destructor
        // may rely on the engine still being there.
        engine.reset();
        input.pressKey(KeyCode::A);
    }
    {
        Engine engine;
        auto input = std::make_unique<InputState>(engine);
        input.reset();
        // The engine must run on after the service has gone, so the service has to detach from it
        // and clear the current pointer when destroyed.
        engine.frame(0.02);
        EXPECT_EQ(InputState::current(), nullptr);
    }
}

}  // namespace
}  // namespace sj::test
