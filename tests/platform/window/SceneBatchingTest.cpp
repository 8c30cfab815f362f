// Alike objects drawn with one instanced call: a field of rocks of one mesh and material
// and a group of people of one body and clothing, each posed on its own, look the same
// drawn in batches as drawn one by one, at far fewer draw calls.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "DemoWorld.h"
#include "platform/core/GameObject.h"
#include "platform/media/Texture2D.h"
#include "platform/window/SceneRenderer.h"

namespace sj {
namespace {

namespace fs = std::filesystem;

// Rocks in rows at different sizes and turns, five walkers, runners and idlers in the same
// clothes, and one hut: the view the camera holds still.
std::string fieldScene() {
    std::ostringstream out;
    out << R"({"objects": [
      {"name": "Sun", "rotation": [50, -30, 0], "components": [
        {"class": "Light", "type": "Directional", "intensity": 1.1, "color": [1, 0.96, 0.88]}]},
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 7, -16], "rotation": [22, 0, 0],
       "components": [{"class": "Camera", "fieldOfView": 55, "farClipPlane": 200}]},
      {"name": "Ground", "position": [0, -0.5, 10], "scale": [60, 1, 60], "components": [
        {"class": "MeshFilter", "mesh": "meshes/cube"}, {"class": "MeshRenderer", "materials": ["materials/sand"]}]},
      {"name": "Hut", "position": [7, 0, 12], "components": [
        {"class": "MeshFilter", "mesh": "meshes/hut"}, {"class": "MeshRenderer", "materials": ["materials/hut"]}]},
      {"name": "Rocks", "children": [)";
    for (int i = 0; i < 24; ++i) {
        const float s = 0.6f + 0.15f * static_cast<float>(i % 4);
        out << (i ? "," : "") << R"({"name": "Rock)" << i << R"(", "position": [)" << -10 + (i % 6) * 4 << ", 0, "
            << (i / 6) * 5 << R"(], "rotation": [0, )" << i * 37 << R"(, 0], "scale": [)" << s << ", " << s * 0.8f
            << ", " << s << R"(], "components": [{"class": "MeshFilter", "mesh": "meshes/rock"},
                {"class": "MeshRenderer", "materials": ["materials/rock"]}]})";
    }
    out << R"(]}, {"name": "People", "children": [)";
    const char* clips[] = {"walk", "run", "idle", "walk", "run"};
    for (int i = 0; i < 5; ++i)
        out << (i ? "," : "") << R"({"name": "Person)" << i << R"(", "position": [)" << -6 + 3 * i
            << R"(, 0, -4], "rotation": [0, )" << 150 + 15 * i << R"(, 0], "components": [
                {"class": "SkinnedMeshRenderer", "sharedMesh": "meshes/human", "materials": ["materials/human_swimmer"]},
                {"class": "Animation", "clip": ")" << clips[i] << R"(", "wrapMode": "Loop", "clips": [
                  {"name": "walk", "length": 1.1, "wrapMode": "Loop"}, {"name": "run", "length": 0.7, "wrapMode": "Loop"},
                  {"name": "idle", "length": 3, "wrapMode": "Loop"}]}]})";
    out << "]}]}";
    return out.str();
}

Texture2D readPng(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture2D t("shot");
    EXPECT_TRUE(t.LoadImage(bytes)) << file;
    return t;
}

// The share of pixels whose colour differs by more than `tolerance` in some channel.
double differingShare(const Texture2D& a, const Texture2D& b, float tolerance) {
    if (a.width() != b.width() || a.height() != b.height() || a.width() == 0) return 1;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            if (std::fabs(p.r - q.r) > tolerance || std::fabs(p.g - q.g) > tolerance || std::fabs(p.b - q.b) > tolerance)
                ++differing;
        }
    return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

TEST(SceneBatching, BatchesDrawWhatTheOneByOneDrawsDidAtFewerCalls) {
    SJ_REQUIRE_DISPLAY();
    test::DemoWorld world;
    ObjectTree tree;
    const auto errors = SceneFileLoader(*world.engine).loadText(fieldScene(), "field", tree);
    ASSERT_TRUE(errors.empty()) << errors.front();
    world.engine->adopt(std::move(tree));
    world.engine->time().setTimeScale(0);  // poses and positions hold between the shots

    const fs::path dir = fs::temp_directory_path() / ("sj_batching_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* quality : {"high", "low"}) {
        WindowOptions o;
        o.width = 640;
        o.height = 360;
        o.vsync = false;
        o.defaultFrameRate = -1;
        o.quality = quality;
        WindowApp app(o);
        std::string error;
        ASSERT_TRUE(app.open(error)) << error;
        app.setBodyPoser(&poseRiggedMesh);
        const fs::path batched = dir / "batched.png", single = dir / "single.png", bare = dir / "bare.png";
        RenderFigures inBatches, oneByOne;
        int frame = 0;
        GameObject* rocks = world.engine->find("Rocks");
        GameObject* people = world.engine->find("People");
        ASSERT_TRUE(rocks && people);
        app.run(*world.engine, [&] {
            ++frame;
            if (frame == 4) app.requestScreenshot(batched.string());
            if (frame == 5) {
                inBatches = app.renderFigures();
                app.setBatching(false);
            }
            if (frame == 7) app.requestScreenshot(single.string());
            if (frame == 8) {
                oneByOne = app.renderFigures();
                rocks->SetActive(false);
                people->SetActive(false);
            }
            if (frame == 10) app.requestScreenshot(bare.string());
            return frame < 11;
        });
        rocks->SetActive(true);
        people->SetActive(true);
        ASSERT_EQ(app.screenshotsWritten(), 3) << quality;

        // Ground, hut, 24 rocks and 5 people: the rocks and the people are one call each.
        EXPECT_EQ(oneByOne.instances, inBatches.instances) << quality;
        EXPECT_EQ(oneByOne.triangles, inBatches.triangles) << quality;
        EXPECT_GE(oneByOne.drawCalls, 31) << quality;
        EXPECT_LE(inBatches.drawCalls, 5) << quality;

        const Texture2D a = readPng(batched), b = readPng(single), c = readPng(bare);
        // Edges may fall a pixel differently where objects meet; nothing moves.
        EXPECT_LT(differingShare(a, b, 0.06f), 0.002) << quality << ": the batches put everything where it was";
        EXPECT_GT(differingShare(a, c, 0.06f), 0.015) << quality << ": the rocks and people are in the picture";
    }
    std::error_code ec;
    if (!std::getenv("SJ_KEEP_SHOTS")) fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace sj
