/*
 * Loads a menu scene into a headless engine, has the canvas drawer paint it into an ImGui draw
 * list, and checks the vertices, clip rectangles and counters that result. Input goes in as
 * touches on InputState, an engine frame lets the scene react, and draw() then fills both the list
 * and `stats`. UI rectangles have their origin at the bottom left and draw lists at the top left,
 * so y is flipped against the screen height before the two are compared.
 */
#include <gtest/gtest.h>

#include "InputTestScene.h"
#include "UiDrawTestSupport.h"
#include "platform/input/InputState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GUI.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/UiCanvasDrawer.h"
#include "platform/window/UiPainter.h"

namespace sj::test {
namespace {

// A small menu on a 1280x720 canvas: a panel, a button, a locked button, a half-full bar,
// a quarter of a recharge ring (from the top, clockwise), a title with a size run and a
// pause icon button in the top-right corner.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"class": "RectTransform", "sizeDelta": [400, 300]},
                                      {"class": "Image", "color": [0.1, 0.2, 0.3, 1]}]},
    {"name": "Play", "position": [0, -200, 0],
     "components": [{"class": "RectTransform", "sizeDelta": [240, 90]}, {"class": "Image"}, {"class": "Button"}],
     "children": [{"name": "Label", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                   "sizeDelta": [0, 0]}, {"class": "Text", "text": "Play", "fontSize": 40, "alignment": "MiddleCenter"}]}]},
    {"name": "Locked", "position": [0, 200, 0],
     "components": [{"class": "RectTransform", "sizeDelta": [240, 90]}, {"class": "Image"},
                    {"class": "Button", "interactable": false}],
     "children": [{"name": "Label", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                   "sizeDelta": [0, 0]}, {"class": "Text", "text": "Locked", "fontSize": 40, "alignment": "MiddleCenter"}]}]},
    {"name": "Bar", "position": [-400, 300, 0],
     "components": [{"class": "RectTransform", "sizeDelta": [400, 40]},
                    {"class": "Image", "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.5,
                     "color": [0, 1, 0, 1]}]},
    {"name": "Ring", "position": [400, 0, 0],
     "components": [{"class": "RectTransform", "sizeDelta": [100, 100]},
                    {"class": "Image", "type": "Filled", "fillMethod": "Radial360", "fillOrigin": 2,
                     "fillAmount": 0.25, "color": [1, 0.8, 0, 1]}]},
    {"name": "Title", "position": [0, 300, 0],
     "components": [{"class": "RectTransform", "sizeDelta": [600, 80]},
                    {"class": "Text", "text": "<size=40>90%</size> done", "alignment": "MiddleCenter"}]},
    {"name": "Pause", "position": [-70, -70, 0],
     "components": [{"class": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [100, 100]},
                    {"class": "Image", "sprite": "ui/pause"}, {"class": "Button"}]}]}]})";

// Gives the GUI pass one label and one button, which is where the expected count of two commands
// comes from.
class Overlay : public Component {
public:
    void OnGUI() override {
        GUI::Label({10, 10, 300, 30}, "Coins: 50");
        GUI::Button({10, 50, 200, 60}, "Close");
    }
};

// The scene, the input and the drawer share one engine, so a touch or a hidden object shows up in
// the next draw() once the needed engine frame has run.
class UiDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        loadScene(engine, kMenu);
        engine.frame(0.02);
    }
    // Reads the pointers afresh and overwrites `stats`, so the counters describe the latest call
    // alone. The returned reference is to ImGui's background list, which the next call fills anew.
    ImDrawList& draw() {
        return imgui.frame([&](ImDrawList& list) {
            UiPainter painter(list, ui.screenSize());
            std::vector<UiPointer> pointers = UiCanvasDrawer::pointersFrom(&input);
            stats = drawer.draw(ui, painter, pointers);
        });
    }
    // In canvas coordinates, y up. The results of find and place are dereferenced unchecked, so
    // the path must name an element that exists and has a place.
    Rect rectOf(const char* path) { return ui.place(*engine.find(path))->rect; }

    // Declared first because the input and the event system are built on it; likewise the ImGui
    // context must stand before the drawer takes its fonts.
    Engine engine;
    InputState input{engine};
    UiEventSystem ui{engine};
    HeadlessImGui imgui;
    UiCanvasDrawer drawer{imgui.fonts};
    UiDrawStats stats;
};

TEST_F(UiDrawing, EveryShownElementIsDrawnAndHiddenOnesAreNot) {
    ASSERT_TRUE(imgui.fontsLoaded) << "fonts-dejavu-core is installed with the game's packages";
    const ImDrawList& list = draw();
    // Panel, Play, Locked, Bar, Ring and Pause. The pause key counts here and again among the
    // icons.
    EXPECT_EQ(stats.images, 6);
    EXPECT_EQ(stats.texts, 3);
    EXPECT_EQ(stats.icons, 1) << "the pause sprite is drawn as a sign";
    EXPECT_GT(list.VtxBuffer.Size, 500);
    // Copied as a number because the next draw() reuses the list behind the reference.
    const int vertices = list.VtxBuffer.Size;

    engine.find("Canvas/Panel")->SetActive(false);
    const ImDrawList& fewer = draw();
    EXPECT_EQ(stats.images, 5);
    EXPECT_LT(fewer.VtxBuffer.Size, vertices);
}

TEST_F(UiDrawing, AButtonThatIsNotInteractableIsDrawnGreyed) {
    const ImDrawList& list = draw();
    EXPECT_EQ(stats.greyed, 2) << "its key and its label";
    // 720 is the screen height that turns the rectangle's y round to the list's.
    auto locked = coloursIn(list, rectOf("Canvas/Locked"), 720);
    auto play = coloursIn(list, rectOf("Canvas/Play"), 720);
    ASSERT_FALSE(locked.empty());
    ASSERT_FALSE(play.empty());
    for (const Rgba& c : locked) {
        EXPECT_LE(saturation(c), 40);
        EXPECT_LE(c.a, 150);
    }
    // One saturated, opaque vertex is enough, since the label's vertices lie in the same area with
    // a colour of their own.
    EXPECT_TRUE(std::any_of(play.begin(), play.end(), [](const Rgba& c) { return saturation(c) > 150 && c.a == 255; }))
        << "the live button keeps its colour";
}

TEST_F(UiDrawing, FillsShowTheirAmountFromTheirOrigin) {
    const ImDrawList& list = draw();
    // The bar spans x 40..440: half of it is shown, from the left.
    EXPECT_TRUE(std::any_of(list.CmdBuffer.begin(), list.CmdBuffer.end(), [](const ImDrawCmd& c) {
        // The cut is looked for in the clip rectangle, not in the vertices: 400 wide at fill 0.5
        // gives 200, so 40 to 240. Commands without elements draw nothing and are passed over.
        return c.ElemCount > 0 && c.ClipRect.x == 40 && c.ClipRect.z == 240;
    }));
    // A quarter of the ring from the top, clockwise: the top-right quarter of its square.
    const Rect ring = rectOf("Canvas/Ring");
    // The ring sits 400 right of the canvas centre, so cx is 640 + 400 = 1040 and cy is 720 - 360
    // = 360.
    const float cx = ring.center().x, cy = 720 - ring.center().y;
    int inRing = 0;
    for (const ImDrawVert& v : list.VtxBuffer) {
        // Picks the vertices in the ring's square, with 2 pixels to spare for smoothed edges that
        // reach past it.
        if (v.pos.x < ring.x - 2 || v.pos.x > ring.xMax() + 2 || v.pos.y < 720 - ring.yMax() - 2 ||
            v.pos.y > 720 - ring.y + 2)
            continue;
        ++inRing;
        EXPECT_GE(v.pos.x, cx - 1.5f);
        EXPECT_LE(v.pos.y, cy + 1.5f);
    }
    // Without this the loop would pass just as well if no ring had been drawn.
    EXPECT_GT(inRing, 6);
}

TEST_F(UiDrawing, ElementsFollowTheirAnchorsAtAnyWindowSize) {
    for (Vector2 size : {Vector2{1280, 720}, Vector2{1920, 1080}, Vector2{800, 1280}}) {
        // The event system and ImGui hold separate sizes; both must change before drawing or
        // layout and drawing would disagree.
        ui.setScreenSize(size);
        imgui.resize(size.x, size.y);
        const ImDrawList& list = draw();
        // The pause key hugs the top-right corner; the panel stays in the middle.
        const float scale = engine.find("Canvas")->GetComponent<Canvas>()->scaleFactorFor(size);
        // The key is 100 wide with its centre 70 from the corner, so it reaches 120 canvas units
        // in; 130 takes it in whole at each scale.
        auto corner = coloursIn(list, size.x - 130 * scale, 0, size.x, 130 * scale);
        EXPECT_FALSE(corner.empty()) << size.x << "x" << size.y;
        const Rgba middle = topColourAt(list, size.x / 2, size.y / 2);
        // The panel's blue is 0.3, and 0.3 * 255 = 76.5 rounds to 77.
        EXPECT_EQ(middle.b, 77) << "the panel's colour at the centre of " << size.x << "x" << size.y;
        EXPECT_EQ(middle.a, 255);
    }
}

TEST_F(UiDrawing, AHeldButtonIsDrawnPressed) {
    input.touchBegan(0, rectOf("Canvas/Play").center());
    // The touch needs an engine frame to reach the button before the drawing can show it held.
    engine.frame(0.02);
    draw();
    EXPECT_EQ(stats.pressed, 2);
    input.touchEnded(0, rectOf("Canvas/Play").center());
    engine.frame(0.02);
    engine.frame(0.02);
    draw();
    EXPECT_EQ(stats.pressed, 0);
}

TEST_F(UiDrawing, TheGuiPassIsDrawnOnTop) {
    engine.createObject("Overlay")->AddComponent<Overlay>();
    engine.frame(0.02);
    const ImDrawList& list = draw();
    EXPECT_EQ(stats.guiCommands, 2);
    // The button of the pass: 10..210 by 50..110 from the top, in the game's button colour.
    const Rgba face = topColourAt(list, 20, 95);
    EXPECT_GT(face.r, 200);
    EXPECT_LT(face.b, 100);
    EXPECT_EQ(face.a, 255);
}

}  // namespace
}  // namespace sj::test
