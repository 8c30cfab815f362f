/*
 * Drives engine frames and checks the immediate-mode GUI: a component issues its label and button
 * in each pass, the event system keeps the resulting commands, and the button reports whether it
 * was clicked. Presses come straight through the event system in one test and from simulated mouse
 * state in the other. Input reaches the click count only through a later engine.frame, so the
 * checks on it follow one.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/input/InputState.h"
#include "platform/ui/GUI.h"

namespace sj::test {
namespace {

// Draws a label and a button every GUI pass and counts the button's clicks.
class Overlay : public Component {
public:
    void OnGUI() override {
        ++passes;
        GUI::Label({10, 10, 200, 30}, "Coins: 50");
        // The result is true only in the pass that sees a release inside, so one click adds one.
        if (GUI::Button({10, 50, 100, 40}, "Close")) ++clicks;
    }
    int passes = 0, clicks = 0;
};

TEST(GuiPass, CommandsAreRecordedEachFrameAndButtonsSeeReleasesInside) {
    Engine engine;
    UiEventSystem ui(engine);
    auto* overlay = engine.createObject("Overlay")->AddComponent<Overlay>();
    engine.frame(0.02);
    engine.frame(0.02);
    ASSERT_EQ(ui.guiCommands().size(), 2u);  // this frame's commands only
    EXPECT_EQ(ui.guiCommands()[0], (GuiCommand{GuiCommand::Kind::Label, {10, 10, 200, 30}, "Coins: 50"}));
    EXPECT_EQ(ui.guiCommands()[1].kind, GuiCommand::Kind::Button);
    EXPECT_EQ(overlay->clicks, 0);

    // The button is 50..90 pixels from the top, so 630..670 from the bottom of 720.
    ui.pointerDown(0, {60, 650});
    ui.pointerUp(0, {60, 650});
    engine.frame(0.02);
    EXPECT_EQ(overlay->clicks, 0) << "the release belonged to the frame before";
    ui.tap(*makeElement(makeCanvas(engine), "Spot", {-580, 290}, {10, 10}));  // centre at (60, 650)
    engine.frame(0.02);
    EXPECT_EQ(overlay->clicks, 1);
    engine.frame(0.02);
    EXPECT_EQ(overlay->clicks, 1);
    // Five frames ran, two before the presses and three after, with one pass each.
    EXPECT_EQ(overlay->passes, 5);
}

TEST(GuiPass, MouseClickInsideCountsAndAPressThatLeavesDoesNot) {
    Engine engine;
    InputState input(engine);
    UiEventSystem ui(engine);
    auto* overlay = engine.createObject("Overlay")->AddComponent<Overlay>();
    input.setMousePosition({60, 650});
    input.setMouseButton(0, true);
    engine.frame(0.02);
    input.setMousePosition({300, 300});
    input.setMouseButton(0, false);
    engine.frame(0.02);
    EXPECT_EQ(overlay->clicks, 0);
    input.setMousePosition({60, 650});
    // Press and release both fall between two frames, and the next pass still counts the click.
    input.setMouseButton(0, true);
    input.setMouseButton(0, false);
    engine.frame(0.02);
    EXPECT_EQ(overlay->clicks, 1);
    // GUI rectangles measure y from the top and screen ones from the bottom: 720 - 50 - 40 = 630.
    EXPECT_EQ(GUI::toScreen({10, 50, 100, 40}, 720), (Rect{10, 630, 100, 40}));
}

}  // namespace
}  // namespace sj::test
