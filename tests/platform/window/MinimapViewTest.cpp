#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/packages/Minimap.h"
#include "platform/packages/PackagesClasses.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/MinimapView.h"

namespace sj::test {
namespace {

TEST(MinimapView, WorldPointsLandNorthUpAndEastRightAtTheMapsScale) {
    // 60 m across a 240 px picture: 4 px a metre, the centre at (1100, 500).
    const MinimapView view{{10, 3, -20}, 60, Rect{980, 380, 240, 240}};
    struct Case {
        Vector3 world;
        Vector2 at;
        bool shown;
    } cases[] = {
        {{10, -40, -20}, {1100, 500}, true},   // straight under it, whatever the height
        {{10, 0, -10}, {1100, 540}, true},     // 10 m north: up
        {{15, 0, -20}, {1120, 500}, true},     // 5 m east: right
        {{0, 0, -25}, {1060, 480}, true},      // south-west
        {{40, 0, -20}, {1220, 500}, true},     // on the east edge
        {{40.5f, 0, -20}, {1222, 500}, false}, // just past it
        {{10, 0, -51}, {1100, 376}, false},
    };
    for (const Case& c : cases) {
        const Vector2 at = view.toMap(c.world);
        EXPECT_NEAR(at.x, c.at.x, 1e-3f) << c.world.x << "," << c.world.z;
        EXPECT_NEAR(at.y, c.at.y, 1e-3f) << c.world.x << "," << c.world.z;
        EXPECT_EQ(view.shows(c.world), c.shown) << c.world.x << "," << c.world.z;
    }
    // A wide picture shows the view size across and less from south to north.
    const MinimapView wide{{0, 0, 0}, 60, Rect{0, 0, 300, 150}};
    EXPECT_TRUE(wide.shows({29, 0, 14}));
    EXPECT_FALSE(wide.shows({0, 0, 16}));
    EXPECT_NEAR(wide.toMap({0, 0, 15}).y, 150, 1e-3f);
}

TEST(MinimapView, HeadingsTurnIntoMapAnglesAndThePanelKeepsAFrame) {
    constexpr float kPi = 3.14159265f;
    EXPECT_NEAR(MinimapView::mapAngle(Vector3::right()), 0, 1e-5f);
    EXPECT_NEAR(MinimapView::mapAngle(Vector3::forward()), kPi / 2, 1e-5f);  // north is up
    EXPECT_NEAR(MinimapView::mapAngle(Vector3::left()), kPi, 1e-5f);
    EXPECT_NEAR(MinimapView::mapAngle({0, 0.7f, -1}), -kPi / 2, 1e-5f);      // tilt does not matter
    const Rect panel{100, 50, 200, 200};
    const Rect picture = MinimapView::pictureIn(panel);
    EXPECT_GT(picture.x, panel.x);
    EXPECT_GT(picture.y, panel.y);
    EXPECT_LT(picture.xMax(), panel.xMax());
    EXPECT_LT(picture.yMax(), panel.yMax());
    EXPECT_NEAR(picture.center().x, panel.center().x, 1e-4f);
    EXPECT_NEAR(picture.center().y, panel.center().y, 1e-4f);
}

// A map panel at the top right, the minimap 50 m over a player at the origin facing east,
// people and animals about, near and far.
constexpr const char* kMapScene = R"({"objects": [
  {"name": "Player", "rotation": [0, 90, 0]},
  {"name": "MinimapCamera", "components": [{"class": "Minimap", "player": "Player", "height": 50,
                                            "display": "Canvas/Map", "viewSize": 40}]},
  {"name": "Walker", "tag": "Human", "position": [5, 0, 8], "children": [{"name": "Head", "tag": "Human"}]},
  {"name": "Goat", "tag": "Animal", "position": [-12, 0, -3]},
  {"name": "FarGoat", "tag": "Animal", "position": [30, 0, 0]},
  {"name": "Hidden", "tag": "Human", "active": false, "position": [1, 0, 1]},
  {"name": "Rock", "position": [2, 0, 2]},
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Map", "position": [-120, -120, 0], "components": [
       {"class": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [200, 200]},
       {"class": "Image", "color": [0.1, 0.35, 0.45, 0.85]}]}]}]})";

class MinimapFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerUiClasses();
        registerPackagesClasses();
        ObjectTree tree;
        auto errors = SceneFileLoader(engine).loadText(kMapScene, "map scene", tree);
        ASSERT_TRUE(errors.empty()) << errors.front();
        engine.adopt(std::move(tree));
        ui.setScreenSize({1280, 720});
        engine.frame(0.02);
    }
    Engine engine;
    UiEventSystem ui{engine};
};

TEST_F(MinimapFrameTest, TheShownMapCarriesItsPanelViewPlayerAndTheMarkersInView) {
    auto frame = MinimapFrame::find(engine, ui);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->display, engine.find("Canvas/Map"));
    EXPECT_NEAR(frame->panel.x, 1280 - 220, 1e-3f);  // UI y counts up from the bottom
    EXPECT_NEAR(frame->panel.y, 720 - 220, 1e-3f);
    EXPECT_NEAR(frame->centre.y, 50, 1e-4f) << "the minimap follows the player";
    EXPECT_FLOAT_EQ(frame->viewSize, 40);
    ASSERT_TRUE(frame->hasPlayer);
    EXPECT_NEAR(frame->playerForward.x, 1, 1e-4f);
    // The walker (not their head again) and the near goat; not the far goat, the
    // inactive one or the untagged rock.
    ASSERT_EQ(frame->markers.size(), 2u);
    EXPECT_EQ(frame->markers[0].kind, MinimapMarker::Kind::Human);
    EXPECT_NEAR(frame->markers[0].position.z, 8, 1e-4f);
    EXPECT_EQ(frame->markers[1].kind, MinimapMarker::Kind::Animal);
}

TEST_F(MinimapFrameTest, NoMapWithoutAShownDisplayOrAnEnabledMinimap) {
    Minimap* minimap = engine.find("MinimapCamera")->GetComponent<Minimap>();
    minimap->SetEnabled(false);
    EXPECT_FALSE(MinimapFrame::find(engine, ui));
    minimap->SetEnabled(true);
    engine.find("Canvas/Map")->SetActive(false);
    EXPECT_FALSE(MinimapFrame::find(engine, ui));
    engine.find("Canvas/Map")->SetActive(true);
    engine.find("MinimapCamera")->SetActive(false);
    EXPECT_FALSE(MinimapFrame::find(engine, ui));
    engine.find("MinimapCamera")->SetActive(true);
    minimap->display = nullptr;
    EXPECT_FALSE(MinimapFrame::find(engine, ui));
    minimap->display = engine.find("Canvas/Map");
    EXPECT_TRUE(MinimapFrame::find(engine, ui));
}

}  // namespace
}  // namespace sj::test
