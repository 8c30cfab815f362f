// The player sees when progress cannot be saved: a red band with the reason across the
// top of the window while saves fail, gone once a save works again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Engine.h"
#include "platform/media/Texture2D.h"
#include "platform/store/SavedKeys.h"
#include "platform/store/StoreTestSupport.h"
#include "platform/window/SaveProblemNotice.h"
#include "platform/window/WindowApp.h"

namespace sj {
namespace {

// A missing file just gives no bytes here; the width checks in the test stop it before any pixels
// are counted.
Texture2D readPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture2D t;
    t.LoadImage(bytes);
    return t;
}

// Pixels of the band's rows: how many are the band's red, and how many the text's white.
struct BandPixels {
    int red = 0, white = 0;
};

BandPixels bandPixels(const Texture2D& shot, int rows) {
    BandPixels found;
    for (int row = 0; row < rows; ++row)
        for (int x = 0; x < shot.width(); x += 2) {
            // Row 0 is the top of the window: in a 450 high picture it reads y = 449.
            const Color c = shot.GetPixel(x, shot.height() - 1 - row);  // rows count from the bottom
            // The two colour tests can't both match, and blended pixels at the edges of letters
            // may count as neither.
            if (c.r > 0.45f && c.g < 0.2f && c.b < 0.2f) ++found.red;
            if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++found.white;
        }
    return found;
}

// Saving is made to fail before the window opens and is repaired while it runs, with one
// screenshot of each state; the pictures are compared after the window has closed.
TEST(SaveProblemNotice, SaysWhySavingFailsWhileItFailsAndGoesWhenASaveWorks) {
    // The wording is checked before the display test, so it is covered even where the rest is
    // skipped.
    EXPECT_EQ(SaveProblemNotice::textFor(""), "");
    EXPECT_EQ(SaveProblemNotice::textFor("cannot write x: No space left on device"),
              "Progress cannot be saved: cannot write x: No space left on device");

    std::string why;
    if (!WindowApp::displayAvailable(why)) GTEST_SKIP() << why;
    // The last argument 0 keeps an audio driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    test::TempDir dir;
    // Shared with the store, so that changing failAt later affects the store's next save.
    auto disk = std::make_shared<test::FaultyFileOps>();
    test::LogCapture log;
    SavedKeys store(dir / "saved-keys.json", disk);
    SavedKeys::SetCurrent(&store);
    disk->failAt = test::SaveStep::OpenTemp;
    store.SetInt("Coins", 1);
    store.EndFrame();
    store.Flush();

    Engine engine;
    WindowOptions options;
    options.width = 800;
    options.height = 450;
    options.vsync = false;
    options.defaultFrameRate = -1;
    WindowApp window(options);
    std::string error;
    ASSERT_TRUE(window.open(error)) << error;
    SaveProblemNotice notice;
    window.addLayer(&notice);
    const auto failing = dir / "failing.png", recovered = dir / "recovered.png";
    std::string shownWhileFailing;
    int frame = 0;
    window.run(engine, [&] {
        if (frame == 2) window.requestScreenshot(failing.string());
        if (frame == 3) {
            // Copied before the repair below, since a working save clears the notice.
            shownWhileFailing = notice.shown();
            disk->failAt = test::SaveStep::None;
            store.SetInt("Coins", 2);
            store.EndFrame();
            store.Flush();
        }
        if (frame == 5) window.requestScreenshot(recovered.string());
        // The counter goes up after the comparison, so the callback returns true for frames 0 to 5
        // and false at 6, leaving a frame after the last screenshot request.
        return frame++ < 6;
    });
    // The window holds a pointer to notice, which is declared later and so destroyed first.
    window.removeLayer(&notice);
    window.close();
    // The store is a local, so the global pointer must be cleared before it goes out of scope.
    SavedKeys::SetCurrent(nullptr);

    // rfind at position 0 tests for a prefix; the path that follows changes with the temporary
    // directory.
    EXPECT_EQ(shownWhileFailing.rfind("Progress cannot be saved: cannot create ", 0), 0u) << shownWhileFailing;
    EXPECT_NE(shownWhileFailing.find("Permission denied"), std::string::npos) << shownWhileFailing;
    EXPECT_EQ(notice.shown(), "");

    const Texture2D before = readPng(failing), after = readPng(recovered);
    ASSERT_EQ(before.width(), 800);
    ASSERT_EQ(after.width(), 800);
    const BandPixels band = bandPixels(before, 20);
    // Every second column of 800 over 20 rows gives 8000 samples; more than 4000 must be red,
    // which leaves room for the text.
    EXPECT_GT(band.red, 800 / 2 * 20 / 2) << "the red band across the top";
    EXPECT_GT(band.white, 20) << "the notice's text";
    EXPECT_EQ(bandPixels(after, 20).red, 0);
}

}  // namespace
}  // namespace sj
