#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/core/SceneFileLoader.h"

namespace sj::test {
namespace {

// A menu laid out for 1280x720, as a scene file gives it: a full-screen panel, a play
// button pinned to the bottom-right corner, a title pinned to the top centre, and a coin
// counter inside a pulsing (scaled) badge at the top-left.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Canvas", "components": [{"class": "Canvas", "referenceResolution": [1280, 720],
                                     "matchWidthOrHeight": 0.5}],
   "children": [
    {"name": "Panel", "components": [
        {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]},
        {"class": "Image"}]},
    {"name": "Play", "position": [-20, 20, 0], "components": [
        {"class": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
         "sizeDelta": [200, 80]},
        {"class": "Image"}]},
    {"name": "Title", "position": [0, -10, 0], "components": [
        {"class": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "sizeDelta": [400, 60]},
        {"class": "Text", "text": "Snapjaw"}]},
    {"name": "Badge", "position": [100, -50, 0], "scale": [2, 2, 1], "components": [
        {"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [100, 40]}],
     "children": [
        {"name": "Coins", "position": [10, 0, 0], "components": [
            {"class": "RectTransform", "sizeDelta": [20, 20]}, {"class": "Text"}]}]}]}]})";

class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        registerUiClasses();
        ObjectTree tree;
        auto errors = SceneFileLoader(engine).loadText(kMenu, "menu", tree);
        ASSERT_TRUE(errors.empty()) << errors.front();
        engine.adopt(std::move(tree));
    }
    Rect rectOf(const char* path) { return ui.place(*engine.find(path))->rect; }
    void expectRect(const char* path, Rect want) {
        Rect r = rectOf(path);
        EXPECT_NEAR(r.x, want.x, 1e-3) << path;
        EXPECT_NEAR(r.y, want.y, 1e-3) << path;
        EXPECT_NEAR(r.width, want.width, 1e-3) << path;
        EXPECT_NEAR(r.height, want.height, 1e-3) << path;
    }
    Engine engine;
    UiEventSystem ui{engine};
};

TEST_F(Layout, ReferenceSizeWindowPlacesEachElementAsDesigned) {
    EXPECT_EQ(ui.screenSize(), (Vector2{1280, 720}));  // the headless default
    expectRect("Canvas", {0, 0, 1280, 720});
    expectRect("Canvas/Panel", {20, 20, 1240, 680});
    expectRect("Canvas/Play", {1280 - 20 - 200, 20, 200, 80});
    expectRect("Canvas/Title", {640 - 200, 720 - 10 - 60, 400, 60});
    // The badge's pivot sits at (100, 670); doubled about it, 100x40 becomes 200x80.
    expectRect("Canvas/Badge", {0, 630, 200, 80});
    // The coins sit 10 badge units right of the badge's centre, doubled with it.
    expectRect("Canvas/Badge/Coins", {100 + 20 - 20, 670 - 20, 40, 40});
}

TEST_F(Layout, DoubleSizeWindowScalesEverythingAndKeepsTheCorners) {
    ui.setScreenSize({2560, 1440});
    expectRect("Canvas", {0, 0, 2560, 1440});
    expectRect("Canvas/Panel", {40, 40, 2480, 1360});
    expectRect("Canvas/Play", {2560 - 40 - 400, 40, 400, 160});
    expectRect("Canvas/Title", {1280 - 400, 1440 - 20 - 120, 800, 120});
    expectRect("Canvas/Badge/Coins", {200 + 40 - 40, 1340 - 40, 80, 80});
}

TEST_F(Layout, WiderWindowBlendsWidthAndHeight) {
    // 1920x720 against 1280x720: width ratio 1.5, height ratio 1; an even match scales by
    // sqrt(1.5), and the pinned button still keeps its corner.
    ui.setScreenSize({1920, 720});
    float s = std::sqrt(1.5f);
    expectRect("Canvas/Play", {1920 - 20 * s - 200 * s, 20 * s, 200 * s, 80 * s});
    expectRect("Canvas/Panel", {20 * s, 20 * s, 1920 - 40 * s, 720 - 40 * s});
}

TEST_F(Layout, TurnedScreensKeepTheWholeReferenceLayout) {
    // A layout made lying, on screens held upright: the canvas matches the narrow side, so
    // the reference width spans the screen and the corners keep their elements.
    struct Case {
        Vector2 screen;
        float scale;
    };
    for (const Case& c : {Case{{720, 1280}, 720 / 1280.0f}, Case{{780, 1688}, 780 / 1280.0f},
                          Case{{1536, 2048}, 1536 / 1280.0f}}) {
        SCOPED_TRACE(c.screen.x);
        ui.setScreenSize(c.screen);
        float s = c.scale;
        EXPECT_NEAR(engine.find("Canvas")->GetComponent<Canvas>()->scaleFactorFor(c.screen), s, 1e-5);
        expectRect("Canvas/Play", {c.screen.x - 220 * s, 20 * s, 200 * s, 80 * s});
        expectRect("Canvas/Title", {c.screen.x / 2 - 200 * s, c.screen.y - 70 * s, 400 * s, 60 * s});
    }
    // An upright reference on a lying screen fits the same way.
    Canvas* canvas = engine.find("Canvas")->GetComponent<Canvas>();
    canvas->referenceResolution = {720, 1280};
    EXPECT_NEAR(canvas->scaleFactorFor({1280, 720}), 720 / 1280.0f, 1e-5);
    // Switched off, an upright screen blends as a lying one does: sqrt(0.5625 * 1.778) = 1.
    canvas->referenceResolution = {1280, 720};
    canvas->fitTurnedScreen = false;
    EXPECT_NEAR(canvas->scaleFactorFor({720, 1280}), 1.0f, 1e-5);
}

TEST_F(Layout, MovingTheLocalPositionMovesTheElement) {
    auto* rt = engine.find("Canvas/Play")->GetComponent<RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{-20, 20}));
    engine.find("Canvas/Play")->transform().setLocalPosition({-120, 20, 0});
    expectRect("Canvas/Play", {1280 - 120 - 200, 20, 200, 80});
}

TEST_F(Layout, DrawingOrderIsCanvasOrderThenTreeOrder) {
    GameObject* overlay = makeCanvas(engine, "Overlay");
    overlay->GetComponent<Canvas>()->sortingOrder = 5;
    makeElement(overlay, "Popup", {0, 0}, {10, 10});
    GameObject* back = makeCanvas(engine, "Back");
    back->GetComponent<Canvas>()->sortingOrder = -1;
    engine.find("Canvas/Title")->SetActive(false);
    std::vector<std::string> order;
    for (const UiElement& e : ui.elements()) order.push_back(e.object->path());
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "Canvas", "Canvas/Panel", "Canvas/Play", "Canvas/Badge",
                                               "Canvas/Badge/Coins", "Overlay", "Overlay/Popup"}));
}

TEST_F(Layout, ScriptsMeasureElementsInTheirOwnUnits) {
    auto* play = engine.find("Canvas/Play")->GetComponent<RectTransform>();
    auto* panel = engine.find("Canvas/Panel")->GetComponent<RectTransform>();
    EXPECT_EQ(play->rect(), (Rect{-200, 0, 200, 80}));  // pivot at its bottom-right corner
    EXPECT_EQ(panel->rect(), (Rect{-620, -340, 1240, 680}));
    ui.setScreenSize({2560, 1440});  // same units, twice the pixels
    EXPECT_EQ(panel->rect(), (Rect{-620, -340, 1240, 680}));
    ui.setScreenSize({1920, 720});  // relatively wider: a stretched panel gets wider units
    float s = std::sqrt(1.5f);
    EXPECT_NEAR(panel->rect().width, 1920 / s - 40, 1e-3);
    EXPECT_NEAR(panel->rect().height, 720 / s - 40, 1e-3);
    EXPECT_EQ(play->rect(), (Rect{-200, 0, 200, 80}));
}

TEST_F(Layout, ObjectsOutsideACanvasHaveNoPlace) {
    GameObject* loose = engine.createObject("Loose");
    EXPECT_FALSE(ui.place(*loose));
    auto* rt = loose->AddComponent<RectTransform>();
    rt->sizeDelta = {30, 10};
    EXPECT_EQ(rt->rect(), (Rect{-15, -5, 30, 10}));
}

}  // namespace
}  // namespace sj::test
