// The windowed program on the demo beach, drawn by the real renderer (under Xvfb, Mesa's
// software renderer): pictures that show the scene, a crocodile that moves when steered,
// skies and depth of field that change the picture, screenshots and frame figures.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "DemoWorld.h"
#include "platform/core/GameObject.h"
#include "platform/media/Camera.h"
#include "platform/media/Material.h"
#include "platform/media/Texture2D.h"
#include "platform/packages/DepthOfField.h"
#include "platform/window/SceneRenderer.h"

namespace sj {
namespace {

namespace fs = std::filesystem;

// The tests open the windowed program on a newly loaded demo world, let it run for some frames or
// a set time, and judge what it leaves behind: PNG files, figures and a return status. The fixture
// owns the world, the picture folder and the stream for the frame statistics, while the free
// functions boil a region of pixels down to one colour or number. Pictures are checked by
// thresholds and ratios, not against stored images. Callbacks given to run request shots and
// change the scene between them, and files are read only after run has returned. The process id
// keeps the folders of parallel runs apart.
fs::path shotDir() {
    fs::path d = fs::temp_directory_path() / ("sj_window_test_" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
}

// The PNG as a picture (rows bottom-up, as textures keep them).
Texture2D readPng(const fs::path& file) {
    // A file that cannot be opened gives an empty byte list, so LoadImage is what has to report
    // it. The expectation is not fatal: the texture is returned in either case and the caller
    // carries on with it.
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture2D t("shot");
    EXPECT_TRUE(t.LoadImage(bytes)) << file;
    return t;
}

// Half-open on both axes: x1 and y1 are the first column and row outside, so {0, 0, w, h} covers a
// whole picture.
struct Region {
    int x0, y0, x1, y1;  // pixels, from the bottom-left
};

// Averages the colour channels and leaves alpha out, returning it as 1. The region must hold at
// least one pixel, since the pixel count is the divisor.
Color mean(const Texture2D& t, Region r) {
    Color sum{0, 0, 0, 0};
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const Color c = t.GetPixel(x, y);
            sum.r += c.r, sum.g += c.g, sum.b += c.b;
            ++n;
        }
    return {sum.r / static_cast<float>(n), sum.g / static_cast<float>(n), sum.b / static_cast<float>(n), 1};
}

// Mean difference per channel (0..1) between two pictures over a region.
float difference(const Texture2D& a, const Texture2D& b, Region r) {
    double sum = 0;
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
            // Counting three per pixel makes the result a mean per channel: a region that turns
            // from black to white adds 3 to both sum and n and gives 1.
            n += 3;
        }
    return static_cast<float>(sum / n);
}

// How much detail a region holds: the mean step between neighbouring pixels.
float sharpness(const Texture2D& t, Region r) {
    // Only steps along a row are measured, and x + 1 < r.x1 keeps the right-hand neighbour inside
    // the region. The divisor counts pairs, not channels, so a black to white step scores 3. The
    // value is meant for comparing the same region in two pictures.
    double sum = 0;
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x + 1 < r.x1; ++x) {
            const Color p = t.GetPixel(x, y), q = t.GetPixel(x + 1, y);
            sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
            ++n;
        }
    return static_cast<float>(sum / n);
}

class WindowDemo : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // Without a display the skip leaves SetUp here, so the world is not loaded and dir stays
        // empty. TearDown still runs after a skip, which is why it checks dir first.
        if (!WindowApp::displayAvailable(why)) GTEST_SKIP() << why;
        ASSERT_EQ(world.load(), "");
        dir = shotDir();
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // TearDown.
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    // A failed open is recorded but the program is still returned, so a test goes on to its own
    // checks. The program is given a pointer to statsOut, a fixture member, which outlives any
    // window a test body holds.
    std::unique_ptr<WindowApp> openWindow(WindowOptions o = {}) {
        auto app = std::make_unique<WindowApp>(o, &statsOut);
        std::string error;
        EXPECT_TRUE(app->open(error)) << error;
        app->setBodyPoser(&poseRiggedMesh);
        return app;
    }

    test::DemoWorld world;
    fs::path dir;
    std::ostringstream statsOut;
};

TEST_F(WindowDemo, TheScreenshotShowsSkySeaAndSand) {
    WindowOptions o;
    o.seconds = 0.5;
    o.screenshotPath = (dir / "beach.png").string();
    auto app = openWindow(o);
    EXPECT_EQ(Camera::screenWidth(), app->drawableWidth()) << "the camera takes the window's size";
    EXPECT_EQ(Camera::screenHeight(), app->drawableHeight());
    ASSERT_EQ(app->run(*world.engine), 0);
    EXPECT_EQ(app->screenshotsWritten(), 1);
    const Texture2D shot = readPng(o.screenshotPath);
    ASSERT_EQ(shot.width(), app->drawableWidth());
    ASSERT_EQ(shot.height(), app->drawableHeight());
    const int w = shot.width(), h = shot.height();
    std::set<std::uint32_t> colours;
    // Samples every seventh pixel: four bytes per pixel, times seven. Red, green and blue are
    // packed into one number so that the set counts distinct colours; the alpha byte is passed
    // over.
    for (size_t i = 0; i < shot.pixels().size(); i += 4 * 7)
        colours.insert(static_cast<std::uint32_t>(shot.pixels()[i]) << 16 | shot.pixels()[i + 1] << 8 | shot.pixels()[i + 2]);
    EXPECT_GT(colours.size(), 2000u) << "a lit, textured scene, not a flat clear colour";
    // Rows count from the bottom, so the top tenth starts at h * 9 / 10. For a height of 720 that
    // is rows 648 to 719.
    const Color sky = mean(shot, {0, h * 9 / 10, w, h});
    EXPECT_GT(sky.b, sky.r + 0.2f) << "blue sky at the top";
    const Color sand = mean(shot, {0, 0, w, h / 8});
    EXPECT_GT(sand.r, sand.b) << "warm sand at the bottom";
    EXPECT_GT(sand.r, 0.5f);
    EXPECT_GT(app->renderFigures().triangles, 3000);
    EXPECT_LT(app->renderFigures().triangles, 40000) << "a view stays in the low tens of thousands";
}

TEST_F(WindowDemo, SteeringMovesTheCrocodileAndThePictureWhereItStood) {
    auto app = openWindow();
    GameObject* croc = world.engine->find("Crocodile");
    ASSERT_TRUE(croc);
    const std::string first = (dir / "before.png").string(), second = (dir / "after.png").string();
    Vector3 start, screenAtStart;
    int phase = 0;
    const int status = app->run(*world.engine, [&] {
        const double now = world.engine->time().realtimeSinceStartup();
        // The callback steps through three phases on the real-time clock: settle until 0.4 s,
        // steer until 2.4 s, then stop. The position and its screen point are taken before the
        // stick is pushed, so they belong to the first picture.
        if (phase == 0 && now >= 0.4) {
            start = croc->transform().position();
            screenAtStart = Camera::main()->WorldToScreenPoint(start);
            app->requestScreenshot(first);
            // What the "axis" script command does: push the stick forward and to the right.
            world.input->setAxisOverride("Vertical", 1);
            world.input->setAxisOverride("Horizontal", 0.8f);
            phase = 1;
        } else if (phase == 1 && now >= 2.4) {
            app->requestScreenshot(second);
            phase = 2;
        } else if (phase == 2) {
            // Stopping one callback after the second request leaves the loop a turn in which to
            // take that shot; the count of two below depends on it.
            return false;
        }
        return true;
    });
    ASSERT_EQ(status, 0);
    ASSERT_EQ(app->screenshotsWritten(), 2);
    const Vector3 end = croc->transform().position();
    EXPECT_GT(Vector3::Distance(start, end), 2.0f) << "the crocodile walked";
    const Texture2D a = readPng(first), b = readPng(second);
    const int cx = static_cast<int>(screenAtStart.x), cy = static_cast<int>(screenAtStart.y);
    // A box of up to 180 by 100 pixels around the old spot, clipped to the picture. With cx at 50,
    // the columns run from 0 to 139.
    const Region where{std::max(0, cx - 90), std::max(0, cy - 50), std::min(a.width(), cx + 90), std::min(a.height(), cy + 50)};
    EXPECT_GT(difference(a, b, where), 0.04f) << "the spot where it stood looks different";
}

TEST_F(WindowDemo, ASkyMaterialChangesTheWholeLook) {
    auto app = openWindow();
    const std::string dayShot = (dir / "day.png").string(), nightShot = (dir / "night.png").string();
    AssetLibrary& lib = world.assets;
    int frames = 0;
    app->run(*world.engine, [&] {
        ++frames;
        // Shots and the sky change fall on separate frames, 3, 4 and 5, so the first picture still
        // has the old sky and the second is requested only after the switch. Frame 6 ends the run.
        if (frames == 3) app->requestScreenshot(dayShot);
        if (frames == 4) RenderSettings::skybox = lib.find<Material>("materials/sky_night");
        if (frames == 5) app->requestScreenshot(nightShot);
        return frames < 6;
    });
    const Texture2D day = readPng(dayShot), night = readPng(nightShot);
    const int w = day.width(), h = day.height();
    const Color daySky = mean(day, {0, h * 9 / 10, w, h}), nightSky = mean(night, {0, h * 9 / 10, w, h});
    // The channel sums stand for brightness. The sky has to fall below 40 percent of its daytime
    // sum, the ground only below 90 percent.
    EXPECT_LT(nightSky.r + nightSky.g + nightSky.b, 0.4f * (daySky.r + daySky.g + daySky.b));
    // The ground darkens with it: its ambient light and fog come from the sky.
    const Color dayGround = mean(day, {0, 0, w, h / 8}), nightGround = mean(night, {0, 0, w, h / 8});
    EXPECT_LT(nightGround.r + nightGround.g + nightGround.b, 0.9f * (dayGround.r + dayGround.g + dayGround.b));
}

TEST_F(WindowDemo, DepthOfFieldBlursWhatIsFarFromTheFocalPlane) {
    auto app = openWindow();
    GameObject* camera = world.engine->find("CameraRig/Main Camera");
    ASSERT_TRUE(camera);
    auto* dof = camera->GetComponent<DepthOfField>();
    ASSERT_TRUE(dof);
    const std::string blurred = (dir / "dof.png").string(), sharp = (dir / "sharp.png").string();
    int frames = 0;
    world.engine->time().setTimeScale(0);  // hold the scene still between the two shots
    app->run(*world.engine, [&] {
        ++frames;
        if (frames == 3) {
            dof->aperture = 1;
            app->requestScreenshot(blurred);
        }
        // The effect goes off one frame after the blurred shot was requested and one before the
        // sharp one. With game time stopped, the effect is the intended difference between the two
        // pictures.
        if (frames == 4) dof->SetEnabled(false);
        if (frames == 5) app->requestScreenshot(sharp);
        return frames < 6;
    });
    const Texture2D a = readPng(blurred), b = readPng(sharp);
    const int w = a.width(), h = a.height();
    // The far sea and its rocks, just below the horizon, lose their detail.
    const Region far{0, h * 55 / 100, w, h * 68 / 100};
    EXPECT_LT(sharpness(a, far), 0.8f * sharpness(b, far));
}

TEST_F(WindowDemo, FrameFiguresAndTheFrameRateTheGameAsksFor) {
    WindowOptions o;
    o.width = 320;
    o.height = 180;
    o.seconds = 1.0;
    o.frameStats = true;
    auto app = openWindow(o);
    world.engine->time().setTargetFrameRate(10);
    ASSERT_EQ(app->run(*world.engine), 0);
    const FrameTimeSummary f = app->frameStats().frameTimes();
    // One second at 10 frames a second gives ten frames, and the limit allows one more at the
    // edge. The lower bound of 3 leaves room for a slow machine, and a mean of 90 ms allows a
    // little less than the nominal 100.
    EXPECT_LE(f.frames, 11u) << "held to 10 frames a second";
    EXPECT_GE(f.frames, 3u);
    EXPECT_GE(f.meanMs, 90.0);
    EXPECT_GT(app->secondsToFirstFrame(), 0);
    EXPECT_NE(statsOut.str().find("frame-stats: frames "), std::string::npos) << statsOut.str();
    EXPECT_NE(statsOut.str().find("first frame after"), std::string::npos);
}

TEST_F(WindowDemo, AScreenshotThatCannotBeWrittenFailsTheRun) {
    WindowOptions o;
    o.width = 320;
    o.height = 180;
    o.seconds = 0.2;
    // Only dir itself exists. Its subfolder is not created, so the PNG cannot be written, and the
    // run must return 1 and name the path in its single error.
    o.screenshotPath = (dir / "missing-folder" / "shot.png").string();
    auto app = openWindow(o);
    EXPECT_EQ(app->run(*world.engine), 1);
    ASSERT_EQ(app->screenshotErrors().size(), 1u);
    EXPECT_NE(app->screenshotErrors()[0].find("missing-folder"), std::string::npos);
}

TEST_F(WindowDemo, WithoutSecondsTheShotIsOfTheFrameTheRunStoppedAt) {
    WindowOptions o;
    o.width = 320;
    o.height = 180;
    o.screenshotPath = (dir / "last.png").string();
    auto app = openWindow(o);
    int frames = 0;
    // The fourth call returns false and ends the run. No length is set, so the shot has to come
    // from the stop itself and not from a time limit.
    EXPECT_EQ(app->run(*world.engine, [&] { return ++frames < 4; }), 0);
    EXPECT_EQ(app->screenshotsWritten(), 1);
    EXPECT_EQ(readPng(o.screenshotPath).width(), 320);
}

}  // namespace
}  // namespace sj
