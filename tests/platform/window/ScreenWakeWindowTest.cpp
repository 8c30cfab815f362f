// The selection screens' wish to keep the display awake reaches the desktop: the window
// holds off the screen saver while the wish stands and lets it run again after.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/ScreenWake.h"
#include "platform/window/WindowApp.h"

namespace sj {
namespace {

TEST(ScreenWakeWindow, TheScreenSaverIsHeldOffExactlyWhileTheGameAsks) {
    std::string why;
    if (!WindowApp::displayAvailable(why)) GTEST_SKIP() << why;
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Engine engine;
    WindowOptions options;
    options.width = 320;
    options.height = 200;
    options.vsync = false;
    options.defaultFrameRate = -1;
    WindowApp window(options);
    std::string error;
    ASSERT_TRUE(window.open(error)) << error;
    ScreenWake::SetKeepAwake(false);
    std::vector<bool> saverOn;  // as each frame begins: what the frame before left
    int frame = 0;
    window.run(engine, [&] {
        saverOn.push_back(SDL_IsScreenSaverEnabled() == SDL_TRUE);
        if (frame == 2) ScreenWake::SetKeepAwake(true);   // a selection screen starts
        if (frame == 5) ScreenWake::SetKeepAwake(false);
        return frame++ < 8;
    });
    window.close();
    EXPECT_EQ(saverOn, (std::vector<bool>{true, true, true, false, false, false, true, true, true}));
    ScreenWake::SetKeepAwake(false);
}

}  // namespace
}  // namespace sj
