// Two on-screen controls feeding one axis: the stronger push wins, and a tie between
// opposite pushes is settled by the values, not by where the controls happen to live in
// memory (which changes from run to run and would break recorded replays).
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/InputState.h"

namespace sj::test {
namespace {

TEST(JoystickFeeds, StrongerPushWinsAndOppositeTiesDoNotDependOnTheControls) {
    Engine engine;
    InputState input(engine);
    const char controls[2] = {};  // two sources at a lower and a higher address
    struct Case {
        float first, second, expected;
    };
    for (const Case& c : {Case{0.3f, -0.7f, -0.7f}, Case{-0.9f, 0.2f, -0.9f}, Case{0.5f, -0.5f, 0.5f},
                          Case{-0.5f, 0.5f, 0.5f}, Case{-1, 1, 1}}) {
        input.feedJoystickAxis(JoystickChannel::Primary, "Horizontal", &controls[0], c.first);
        input.feedJoystickAxis(JoystickChannel::Primary, "Horizontal", &controls[1], c.second);
        EXPECT_EQ(input.joystickAxis(JoystickChannel::Primary, "Horizontal"), c.expected) << c.first << " " << c.second;
    }
}

}  // namespace
}  // namespace sj::test
