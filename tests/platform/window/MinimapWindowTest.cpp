#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/media/Material.h"
#include "platform/media/MediaClasses.h"
#include "platform/media/MediaWorld.h"
#include "platform/media/Mesh.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/Texture2D.h"
#include "platform/packages/Minimap.h"
#include "platform/packages/PackagesClasses.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/MinimapView.h"
#include "platform/window/UiLayer.h"
#include "platform/window/WindowApp.h"

namespace sj::test {
namespace {

// No camera (the scene itself is a plain fill, the same in every run), a minimap 40 m
// over a player at the origin facing east, the map panel at the top right and a panel
// at the bottom left that has nothing to do with the map.
constexpr const char* kScene = R"({"objects": [
  {"name": "Player", "rotation": [0, 90, 0]},
  {"name": "MinimapCamera", "components": [{"class": "Minimap", "player": "Player", "height": 40,
                                            "display": "Canvas/Map", "viewSize": 40}]},
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Map", "position": [-120, -120, 0], "components": [
       {"class": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [200, 200]},
       {"class": "Image", "color": [0.1, 0.35, 0.45, 1]}]},
    {"name": "Other", "position": [150, 150, 0], "components": [
       {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [200, 100]},
       {"class": "Image", "color": [0.8, 0.2, 0.6, 1]}]}]}]})";

// A flat square lying on the ground, `size` metres across, in one unlit colour.
void addTile(Engine& engine, const char* name, const Vector3& at, float size, const Color& colour) {
    GameObject* obj = engine.createObject(name);
    obj->transform().setPosition(at);
    auto mesh = std::make_shared<Mesh>(name);
    const float h = size / 2;
    mesh->vertices = {{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}};
    mesh->normals.assign(4, Vector3::up());
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->markChanged();
    obj->AddComponent<MeshFilter>()->mesh = mesh;
    auto material = std::make_shared<Material>(name);
    material->shader = "Unlit/Color";
    material->color = colour;
    obj->AddComponent<MeshRenderer>()->setSharedMaterial(material);
}

Texture2D readPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture2D t;
    t.LoadImage(bytes);
    return t;
}

bool near(const Color& a, const Color& b, float tolerance = 0.06f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

class MinimapWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!WindowApp::displayAvailable(why)) GTEST_SKIP() << why;
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        registerMediaClasses();
        registerUiClasses();
        registerPackagesClasses();
        ObjectTree tree;
        auto errors = SceneFileLoader(engine).loadText(kScene, "map window scene", tree);
        ASSERT_TRUE(errors.empty()) << errors.front();
        engine.adopt(std::move(tree));
        // Red under the player, blue 12 m north, yellow 12 m east.
        addTile(engine, "Red", {0, 0, 0}, 8, Color{0.9f, 0.1f, 0.1f, 1});
        addTile(engine, "Blue", {0, 0, 12}, 6, Color{0.1f, 0.2f, 0.9f, 1});
        addTile(engine, "Yellow", {12, 0, 0}, 6, Color{0.95f, 0.85f, 0.1f, 1});
    }

    Texture2D run(const char* name) {
        WindowOptions options;
        options.width = 1280;
        options.height = 720;
        options.vsync = false;
        options.defaultFrameRate = -1;
        WindowApp window(options);
        std::string error;
        EXPECT_TRUE(window.open(error)) << error;
        if (!window.isOpen()) return Texture2D();
        window.addLayer(&uiLayer);
        const char* keep = std::getenv("SJ_SHOT_DIR");
        const std::filesystem::path file = (keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) / name;
        int frame = 0;
        window.run(engine, [&] {
            if (frame == 3) window.requestScreenshot(file.string());
            return frame++ < 4;
        });
        window.close();
        Texture2D picture = readPng(file);
        if (!keep) std::filesystem::remove(file);
        return picture;
    }

    // The map's picture on the screenshot: left, top (from the top), width, height.
    Rect pictureOnShot(int shotHeight) {
        std::optional<UiElement> at = ui.place(*engine.find("Canvas/Map"));
        EXPECT_TRUE(at);
        const Rect p = MinimapView::pictureIn(at ? at->rect : Rect{});
        return {p.x, static_cast<float>(shotHeight) - p.yMax(), p.width, p.height};
    }

    Engine engine;
    MediaWorld media{engine};
    UiEventSystem ui{engine};
    UiLayer uiLayer;
};

TEST_F(MinimapWindow, TheMapShowsTheGroundBelowNorthUpInsideItsPanelAndLeavesTheRestAlone) {
    Texture2D withMap = run("sj_minimap_on.png");
    ASSERT_EQ(withMap.width(), 1280);
    ASSERT_EQ(withMap.height(), 720);
    const Rect pic = pictureOnShot(withMap.height());
    // Screenshot rows count from the top; 40 m across the picture.
    const float perMetre = pic.width / 40;
    const float cx = pic.x + pic.width / 2, cy = pic.y + pic.height / 2;
    auto shotAt = [&](const Texture2D& t, float x, float y) {
        return t.GetPixel(static_cast<int>(x), t.height() - 1 - static_cast<int>(y));
    };
    const Color red{0.9f, 0.1f, 0.1f, 1}, blue{0.1f, 0.2f, 0.9f, 1}, yellow{0.95f, 0.85f, 0.1f, 1};
    const Color panel{0.1f, 0.35f, 0.45f, 1};
    // Red under the player (beside the arrow), blue up the map, yellow to the right.
    EXPECT_TRUE(near(shotAt(withMap, cx - 3 * perMetre, cy + 3 * perMetre), red));
    EXPECT_TRUE(near(shotAt(withMap, cx, cy - 12 * perMetre), blue)) << "north is up";
    EXPECT_TRUE(near(shotAt(withMap, cx + 12 * perMetre, cy), yellow)) << "east is right";
    EXPECT_FALSE(near(shotAt(withMap, cx, cy + 12 * perMetre), blue));
    // The player's arrow at the centre points east, the way they face.
    auto greenish = [](const Color& c) { return c.g > 0.7f && c.r < 0.6f && c.b < 0.7f; };
    EXPECT_TRUE(greenish(shotAt(withMap, cx + 0.5f * 9, cy)));
    EXPECT_FALSE(greenish(shotAt(withMap, cx - 0.9f * 9, cy)));
    // The panel's own colour is still the frame around the picture.
    EXPECT_TRUE(near(shotAt(withMap, pic.x - 2, cy), panel));

    // Without the minimap the same HUD is drawn: the panel is filled again, and nothing
    // outside it changed.
    engine.find("MinimapCamera")->GetComponent<Minimap>()->SetEnabled(false);
    Texture2D without = run("sj_minimap_off.png");
    ASSERT_EQ(without.width(), withMap.width());
    EXPECT_TRUE(near(shotAt(without, cx - 3 * perMetre, cy + 3 * perMetre), panel));
    const Rect panelRect{pic.x - 12, pic.y - 12, pic.width + 24, pic.height + 24};
    int differing = 0, outside = 0;
    for (int y = 0; y < withMap.height(); y += 2)
        for (int x = 0; x < withMap.width(); x += 2) {
            if (panelRect.Contains({static_cast<float>(x), static_cast<float>(y)})) continue;
            ++outside;
            if (!near(shotAt(withMap, x, y), shotAt(without, x, y), 0.01f)) ++differing;
        }
    EXPECT_GT(outside, 100000);
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(near(shotAt(withMap, 150, 720 - 150), Color{0.8f, 0.2f, 0.6f, 1})) << "the other panel is drawn";
}

}  // namespace
}  // namespace sj::test
