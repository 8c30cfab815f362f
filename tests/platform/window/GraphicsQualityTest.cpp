// The graphics setting: its saved words, the automatic step-down from measured frame
// work, and in a window that low draws the 3D scene at a fraction of the pixels while
// the UI on top stays at the window's full size, edge for edge.
#include <imgui.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "DemoWorld.h"
#include "platform/media/Texture2D.h"
#include "platform/store/Prefs.h"
#include "platform/window/GraphicsQuality.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/WindowLayer.h"

namespace sj {
namespace {

namespace fs = std::filesystem;

TEST(GraphicsQuality, SavedWordsPickTheLevel) {
    const struct {
        const char* text;
        bool known;
        QualityLevel level;
        bool automatic;
    } cases[] = {
        {"", true, QualityLevel::High, true},  // never written: auto
        {"auto", true, QualityLevel::High, true},
        {"Auto", true, QualityLevel::High, true},
        {"low", true, QualityLevel::Low, false},
        {"MEDIUM", true, QualityLevel::Medium, false},
        {"high", true, QualityLevel::High, false},
        {"ultra", false, QualityLevel::High, false},
        {"low ", false, QualityLevel::High, false},
    };
    for (const auto& c : cases) {
        const auto choice = parseQuality(c.text);
        ASSERT_EQ(choice.has_value(), c.known) << c.text;
        if (!choice) continue;
        EXPECT_EQ(choice->level, c.level) << c.text;
        EXPECT_EQ(choice->automatic, c.automatic) << c.text;
    }
    // Each level is cheaper than the one above it; high is the full look.
    const QualitySettings high = QualitySettings::of(QualityLevel::High);
    const QualitySettings medium = QualitySettings::of(QualityLevel::Medium);
    const QualitySettings low = QualitySettings::of(QualityLevel::Low);
    EXPECT_EQ(high.renderScale, 1.0f);
    EXPECT_TRUE(high.depthOfField && high.waterRipples && high.shadowMapSize > 0);
    EXPECT_LT(low.renderScale, medium.renderScale);
    EXPECT_LT(medium.renderScale, high.renderScale);
    EXPECT_LT(medium.shadowMapSize, high.shadowMapSize);
    EXPECT_EQ(low.shadowMapSize, 0);
    EXPECT_FALSE(low.depthOfField || low.waterRipples || low.pointLights || low.highlights);
    EXPECT_TRUE(high.highlights && medium.highlights);
    EXPECT_GT(low.mapEvery, high.mapEvery);
}

// Feeds `frames` frames of `workMs` each; returns the frame numbers (from 1) that stepped.
std::vector<int> feed(AutoQuality& q, int frames, double workMs, int rate) {
    std::vector<int> steps;
    for (int i = 1; i <= frames; ++i)
        if (q.add(workMs / 1000, rate)) steps.push_back(i);
    return steps;
}

TEST(GraphicsQuality, AutoStepsDownOnlyWhileTheWorkIsOverTheBudget) {
    const int window = AutoQuality::kSkipFrames + AutoQuality::kWindowFrames;
    {
        // 50 ms a frame cannot hold 30 fps: high -> medium after the first window, then
        // medium -> low after the next, and no further.
        AutoQuality q;
        EXPECT_EQ(feed(q, 5 * window, 50, 30), (std::vector<int>{window, 2 * window}));
        EXPECT_EQ(q.level(), QualityLevel::Low);
        EXPECT_TRUE(q.settled());
        EXPECT_NE(q.reason().find("medium -> low"), std::string::npos) << q.reason();
    }
    {
        // 25 ms holds 30 fps but not 60; no rate asked for is taken as 60.
        AutoQuality at30, at60, unasked;
        EXPECT_TRUE(feed(at30, 3 * window, 25, 30).empty());
        EXPECT_EQ(at30.level(), QualityLevel::High);
        EXPECT_EQ(feed(at60, window, 25, 60).size(), 1u);
        EXPECT_EQ(feed(unasked, window, 25, 0).size(), 1u);
    }
    {
        // Fast for the first seconds: the judging ends, and a slow spell later in play
        // does not change the look.
        AutoQuality q;
        feed(q, AutoQuality::kSkipFrames + AutoQuality::kMaxWindows * AutoQuality::kWindowFrames, 5, 30);
        EXPECT_TRUE(q.settled());
        EXPECT_TRUE(feed(q, 3 * window, 80, 30).empty());
        EXPECT_EQ(q.level(), QualityLevel::High);
        // A new scene is judged again, from where the level stands.
        q.rejudge();
        EXPECT_EQ(feed(q, window, 80, 30), (std::vector<int>{window}));
        EXPECT_EQ(q.level(), QualityLevel::Medium);
    }
}

// A white panel with whole-pixel edges, drawn by the UI over the scene.
class PanelLayer : public WindowLayer {
public:
    static constexpr int kX0 = 200, kY0 = 150, kX1 = 420, kY1 = 300;  // ImGui pixels, top-left origin
    void drawUi() override {
        ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(kX0, kY0), ImVec2(kX1, kY1), IM_COL32(255, 255, 255, 255));
    }
};

Texture2D readPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture2D t("shot");
    EXPECT_TRUE(t.LoadImage(bytes)) << file;
    return t;
}

// The mean step between horizontally neighbouring pixels: how much detail a band holds.
float sharpness(const Texture2D& t, int y0, int y1) {
    double sum = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x + 1 < t.width(); ++x) {
            const Color p = t.GetPixel(x, y), q = t.GetPixel(x + 1, y);
            sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
            ++n;
        }
    return static_cast<float>(sum / n);
}

class GraphicsQualityWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!WindowApp::displayAvailable(why)) GTEST_SKIP() << why;
        ASSERT_EQ(world.load(), "");
        dir = fs::temp_directory_path() / ("sj_quality_test_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        Prefs::SetString(kGraphicsQualityKey, "");
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    test::DemoWorld world;
    fs::path dir;
};

TEST_F(GraphicsQualityWindow, LowDrawsTheSceneSmallerAndTheUiAtFullSize) {
    Prefs::SetString(kGraphicsQualityKey, "low");
    WindowApp app(WindowOptions{});
    std::string error;
    ASSERT_TRUE(app.open(error)) << error;
    app.setBodyPoser(&poseRiggedMesh);
    PanelLayer panel;
    app.addLayer(&panel);
    const std::string lowShot = (dir / "low.png").string(), highShot = (dir / "high.png").string(),
                      mediumShot = (dir / "medium.png").string();
    int frames = 0, lowWidth = 0, lowHeight = 0, highWidth = 0, mediumWidth = 0;
    QualityLevel seenLow = QualityLevel::High, seenMedium = QualityLevel::High;
    world.engine->time().setTimeScale(0);  // the same frame at every level
    app.run(*world.engine, [&] {
        ++frames;
        // The figures are of the frame drawn last; the saved key is read at each frame.
        if (frames == 3) {
            lowWidth = app.renderFigures().sceneWidth;
            lowHeight = app.renderFigures().sceneHeight;
            seenLow = app.quality();
            app.requestScreenshot(lowShot);
            Prefs::SetString(kGraphicsQualityKey, "medium");
        }
        if (frames == 5) {
            mediumWidth = app.renderFigures().sceneWidth;
            seenMedium = app.quality();
            app.requestScreenshot(mediumShot);
            Prefs::SetString(kGraphicsQualityKey, "high");
        }
        if (frames == 7) {
            highWidth = app.renderFigures().sceneWidth;
            app.requestScreenshot(highShot);
        }
        return frames < 8;
    });
    app.removeLayer(&panel);
    EXPECT_EQ(seenLow, QualityLevel::Low);
    EXPECT_EQ(seenMedium, QualityLevel::Medium);
    const int w = app.drawableWidth(), h = app.drawableHeight();
    const float lowScale = QualitySettings::of(QualityLevel::Low).renderScale;
    const float mediumScale = QualitySettings::of(QualityLevel::Medium).renderScale;
    EXPECT_EQ(lowWidth, static_cast<int>(std::lround(static_cast<float>(w) * lowScale)));
    EXPECT_EQ(lowHeight, static_cast<int>(std::lround(static_cast<float>(h) * lowScale)));
    EXPECT_LT(lowWidth, w * 2 / 3);
    EXPECT_EQ(mediumWidth, static_cast<int>(std::lround(static_cast<float>(w) * mediumScale)));
    EXPECT_EQ(highWidth, w);

    const Texture2D low = readPng(lowShot), high = readPng(highShot);
    ASSERT_EQ(low.width(), w);
    ASSERT_EQ(high.width(), w);
    // The scene, scaled up, holds less detail below the panel...
    EXPECT_LT(sharpness(low, 0, h / 3), 0.9f * sharpness(high, 0, h / 3));
    // ...while the panel's edges sit on the same pixels at both levels, one step from
    // white to the scene (pictures are bottom-up: ImGui's row y is h - 1 - y).
    for (const Texture2D* shot : {&low, &high}) {
        const int midRow = h - 1 - (PanelLayer::kY0 + PanelLayer::kY1) / 2;
        const int midColumn = (PanelLayer::kX0 + PanelLayer::kX1) / 2;
        const Color inLeft = shot->GetPixel(PanelLayer::kX0, midRow), outLeft = shot->GetPixel(PanelLayer::kX0 - 1, midRow);
        const Color inRight = shot->GetPixel(PanelLayer::kX1 - 1, midRow), outRight = shot->GetPixel(PanelLayer::kX1, midRow);
        const Color inTop = shot->GetPixel(midColumn, h - 1 - PanelLayer::kY0);
        const Color outTop = shot->GetPixel(midColumn, h - PanelLayer::kY0);
        for (const Color& c : {inLeft, inRight, inTop}) EXPECT_GT(c.r + c.g + c.b, 2.97f);
        for (const Color& c : {outLeft, outRight, outTop}) EXPECT_LT(c.r + c.g + c.b, 2.9f);
    }
}

// The renderer builds only the programs of the look it draws; every other one must still
// build when a quality switch, water, a body or the map first asks for it.
TEST_F(GraphicsQualityWindow, EveryProgramOfEveryQualityBuilds) {
    WindowApp app(WindowOptions{});
    std::string error;
    ASSERT_TRUE(app.open(error)) << error;
    SceneRenderer renderer;
    ASSERT_TRUE(renderer.init(error)) << error;
    EXPECT_EQ(renderer.buildEveryVariant(), "");
}

}  // namespace
}  // namespace sj
