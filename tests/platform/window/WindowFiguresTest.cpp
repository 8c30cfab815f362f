// The window's own arithmetic, without a display: frame figures, frame pacing, matrices,
// the sky's colours from sky materials, and turning read-back rows into picture rows.
#include <chrono>
#include <cmath>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/media/Material.h"
#include "platform/media/Texture2D.h"
#include "platform/window/FramePacer.h"
#include "platform/window/FrameStats.h"
#include "platform/window/Matrix4.h"
#include "platform/window/SceneShaders.h"
#include "platform/window/Screenshot.h"
#include "platform/window/SkyLook.h"

namespace sj {
namespace {

TEST(FrameStats, MeanAndNearestRankPercentile) {
    const struct {
        std::vector<double> ms;
        double mean, p99, max;
    } cases[] = {
        {{}, 0, 0, 0},
        {{16}, 16, 16, 16},
        {{10, 20, 30}, 20, 30, 30},
        // 100 frames with one long one: the 99th percentile is the 99th smallest.
        {[] {
             std::vector<double> v(99, 10.0);
             v.push_back(100);
             return v;
         }(),
         10.9, 10, 100},
        {[] {
             std::vector<double> v(98, 10.0);
             v.push_back(50);
             v.push_back(100);
             return v;
         }(),
         11.3, 50, 100},
    };
    for (const auto& c : cases) {
        std::vector<double> seconds;
        for (double m : c.ms) seconds.push_back(m / 1000);
        const FrameTimeSummary s = FrameStats::summarise(seconds);
        EXPECT_EQ(s.frames, c.ms.size());
        EXPECT_NEAR(s.meanMs, c.mean, 1e-9);
        EXPECT_NEAR(s.p99Ms, c.p99, 1e-9);
        EXPECT_NEAR(s.maxMs, c.max, 1e-9);
    }
}

TEST(FrameStats, PrintsFrameAndWorkTimesDrawCallsAndTheFirstFrame) {
    FrameStats stats;
    stats.add(0.020, 0.005, 40, 100, 12, 0.030);
    stats.add(0.040, 0.010, 25, 90, 0, 0.050);
    std::ostringstream out;
    stats.print(out, 0.25);
    EXPECT_EQ(out.str(),
              "frame-stats: frames 2, frame time mean 30.00 ms, p99 40.00 ms, max 40.00 ms; work mean 7.50 ms, "
              "p99 10.00 ms; draw calls mean 32.50, max 40, for 95.00 objects; shadow map draw calls "
              "mean 6.00; cpu mean 40.00 ms; first frame after 250.00 ms\n");
}

TEST(SceneShaders, SwitchesBecomeDefinesAfterTheVersionLine) {
    const struct {
        const char* switches;
        const char* expected;
    } cases[] = {
        {"", "#version 330 core\nBODY"},
        {"SJ_SHADOWS", "#version 330 core\n#define SJ_SHADOWS\nBODY"},
        {"SJ_SKINNED  SJ_SIMPLE ", "#version 330 core\n#define SJ_SKINNED\n#define SJ_SIMPLE\nBODY"},
    };
    for (const auto& c : cases) EXPECT_EQ(shaders::compose("BODY", c.switches), c.expected) << c.switches;
}

TEST(FramePacer, NextFrameStartsOneFrameLengthAfterThisOne) {
    using namespace std::chrono;
    FramePacer pacer;
    const auto t0 = FramePacer::Clock::now();
    EXPECT_EQ(pacer.nextStart(t0), t0) << "no rate: no waiting";
    pacer.setRate(30);
    EXPECT_NEAR(duration<double>(pacer.nextStart(t0) - t0).count(), 1.0 / 30, 1e-6);
    pacer.setRate(60);
    EXPECT_NEAR(duration<double>(pacer.nextStart(t0) - t0).count(), 1.0 / 60, 1e-6);
    // A frame that started long ago is not waited for.
    const auto start = FramePacer::Clock::now();
    pacer.wait(start - milliseconds(500));
    EXPECT_LT(duration<double>(FramePacer::Clock::now() - start).count(), 0.05);
}

TEST(Matrix4, CameraViewAndProjectionFollowTheEngineAxes) {
    // A camera at (0, 1, -5) looking along +z: a point ahead lands in the middle of the
    // screen, one to its right on the right half, one above on the top half.
    const Matrix4 view = Matrix4::view({0, 1, -5}, Quaternion::identity());
    const Matrix4 vp = Matrix4::perspective(60, 16.0f / 9.0f, 0.3f, 100) * view;
    const Vector3 ahead = vp.transformPoint({0, 1, 5});
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_NEAR(ahead.y, 0, 1e-5f);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    EXPECT_GT(vp.transformPoint({1, 1, 5}).x, 0.05f);
    EXPECT_GT(vp.transformPoint({0, 2, 5}).y, 0.05f);
    // Farther is deeper.
    EXPECT_GT(vp.transformPoint({0, 1, 50}).z, ahead.z);
    // Turned 90 degrees to the right, the camera looks along +x.
    const Matrix4 turned = Matrix4::perspective(60, 1, 0.3f, 100) * Matrix4::view({0, 0, 0}, Quaternion::Euler(0, 90, 0));
    const Vector3 p = turned.transformPoint({10, 0, 0});
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 0, 1e-5f);
}

TEST(Matrix4, InverseAndNormalMatrix) {
    const Matrix4 m = Matrix4::trs({1, 2, 3}, Quaternion::Euler(10, 40, -25), {2, 0.5f, 3});
    const Matrix4 id = m * m.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.at(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    // Under a squash the normal of a sloped face must stay perpendicular to the face.
    const Matrix4 squash = Matrix4::scaling({1, 0.25f, 1});
    const Vector3 along{1, 1, 0};  // a direction in the face
    const Vector3 normal{-1, 1, 0};
    const auto nm = squash.normalMatrix();
    const Vector3 n2{nm[0] * normal.x + nm[3] * normal.y + nm[6] * normal.z,
                     nm[1] * normal.x + nm[4] * normal.y + nm[7] * normal.z,
                     nm[2] * normal.x + nm[5] * normal.y + nm[8] * normal.z};
    EXPECT_NEAR(Vector3::Dot(n2, squash.transformDirection(along)), 0, 1e-5f);
}

TEST(SkyLook, SkyMaterialsSetTheSkyFogAndAmbientLight) {
    const SkyLook day = SkyLook::midday();
    EXPECT_EQ(SkyLook::fromMaterial(nullptr).zenith, day.zenith);
    EXPECT_GT(day.zenith.b, day.zenith.r);

    Material evening("evening");
    evening.color = {0.9f, 0.45f, 0.3f, 1};
    const SkyLook e = SkyLook::fromMaterial(&evening);
    EXPECT_EQ(e.zenith, (Rgb{0.9f, 0.45f, 0.3f}));
    EXPECT_GT(e.horizon.r, e.horizon.b) << "the whole sky warms";
    EXPECT_EQ(e.fog, e.horizon) << "fog takes the horizon's colour";
    EXPECT_FALSE(e.textured);

    Material night("night");
    night.color = {0.03f, 0.05f, 0.14f, 1};
    const SkyLook n = SkyLook::fromMaterial(&night);
    EXPECT_LT(n.skyAmbient.r + n.skyAmbient.g + n.skyAmbient.b, 0.3f * (day.skyAmbient.r + day.skyAmbient.g + day.skyAmbient.b));
    EXPECT_EQ(n.clouds, 0.0f);

    // A panorama: red below the horizon, white around it, blue overhead.
    Material pano("pano");
    pano.mainTexture = std::make_shared<Texture2D>(8, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 8; ++x)
            pano.mainTexture->SetPixel(x, y, y < 6 ? Color{1, 0, 0, 1} : y < 14 ? Color{1, 1, 1, 1} : Color{0, 0, 1, 1});
    const SkyLook p = SkyLook::fromMaterial(&pano);
    EXPECT_TRUE(p.textured);
    EXPECT_NEAR(p.zenith.b, 1, 1e-3f);
    EXPECT_NEAR(p.zenith.r, 0, 1e-3f);
    EXPECT_NEAR(p.horizon.g, 1, 1e-3f);
    EXPECT_NEAR(p.ground.g, 0, 1e-3f);
}

TEST(Screenshot, RowsReadBottomUpAreWrittenTopDown) {
    // Two rows of one pixel: the bottom one red, the top one blue.
    const RgbImage image = fromBottomUpRows(1, 2, {255, 0, 0, 0, 0, 255});
    ASSERT_EQ(image.rgb.size(), 6u);
    EXPECT_EQ(image.rgb[2], 255) << "the top row comes first";
    EXPECT_EQ(image.rgb[3], 255);
    std::string error;
    EXPECT_FALSE(writePng("no-such-folder/sub/shot.png", image, error));
    EXPECT_NE(error.find("no-such-folder/sub/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace sj
