/*
 * Drives a menu loaded from scene text through UiEventSystem and checks when a button fires. A tap
 * waits until the next engine frame, whereas pointerDown and pointerUp take effect without one. A
 * click runs the button's bound calls first and then the listeners added in code; the bound
 * operations leave their texts in MenuController's calls, which the tests compare.
 */
#include <gtest/gtest.h>

#include "UiTestComponents.h"
#include "UiTestScene.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sj::test {
namespace {

// A menu whose play button is bound, in the scene file, to MenuController.Play, and whose
// level button passes a fixed level number.
constexpr const char* kMenu = R"({"objects": [
  {"name": "Menu", "components": [{"class": "MenuController"}]},
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Play", "position": [0, 0, 0],
     "components": [{"class": "RectTransform", "sizeDelta": [200, 80]}, {"class": "Image"},
                    {"class": "Button", "onClick": [{"target": "Menu", "call": "MenuController.Play"}]}],
     "children": [{"name": "Label", "components": [{"class": "Text", "text": "Play", "raycastTarget": true}]}]},
    {"name": "Level3", "position": [0, -200, 0],
     "components": [{"class": "RectTransform", "sizeDelta": [80, 80]}, {"class": "Image"},
                    {"class": "Button", "interactable": false,
                     "onClick": [{"target": "Menu", "call": "MenuController.SelectLevel", "arg": 3},
                                 {"target": "Menu", "call": "MenuController.Open", "arg": "Loading"}]}]}]}]})";

class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        registerUiClasses();
        registerUiTestClasses();
        ObjectTree tree;
        auto errors = SceneFileLoader(engine).loadText(kMenu, "menu", tree);
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs with menu
        // still null.
        ASSERT_TRUE(errors.empty()) << errors.front();
        engine.adopt(std::move(tree));
        menu = engine.find("Menu")->GetComponent<MenuController>();
        engine.frame(0.02);
    }
    // A scripted tap, as the script runner makes it: handled in the next frame.
    void tap(const char* path) {
        // A refused tap fails here but returns only from this helper; the calling test goes on.
        ASSERT_EQ(ui.tap(*engine.find(path)), "");
        engine.frame(0.02);
    }
    Engine engine;
    // Declared after engine because members are constructed in that order and this one needs the
    // engine; it is also destroyed first.
    UiEventSystem ui{engine};
    // Points at a component in the engine's scene, so it must not be read once Menu is destroyed.
    MenuController* menu = nullptr;
};

TEST_F(Buttons, TapOnAnInteractableButtonCallsItsBoundOperationOnce) {
    tap("Canvas/Play");
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Play"}));
    // A second frame with no new tap shows that the first one was used up.
    engine.frame(0.02);
    EXPECT_EQ(menu->calls.size(), 1u);
}

TEST_F(Buttons, TapOnANonInteractableButtonDoesNothing) {
    // This tap is accepted, unlike one on a hidden element; it just has no effect while
    // interactable is false.
    tap("Canvas/Level3");
    EXPECT_TRUE(menu->calls.empty());
    engine.find("Canvas/Level3")->GetComponent<Button>()->interactable = true;
    tap("Canvas/Level3");
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"SelectLevel 3", "Open Loading"}));
}

// The label is a raycast target without a Button of its own, so the click has to reach its parent.
TEST_F(Buttons, PressOnTheLabelClicksTheButtonUnderIt) {
    tap("Canvas/Play/Label");
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Play"}));
}

TEST_F(Buttons, TapWaitsForTheNextFrame) {
    // Calls ui.tap directly, since the fixture's helper would already run the frame.
    ASSERT_EQ(ui.tap(*engine.find("Canvas/Play")), "");
    EXPECT_TRUE(menu->calls.empty());
    engine.frame(0.02);
    EXPECT_EQ(menu->calls.size(), 1u);
}

TEST_F(Buttons, ReleaseAwayFromTheButtonIsNoClick) {
    Vector2 play = centreOf(ui, engine.find("Canvas/Play"));
    // A click needs both ends on the button: the first pair starts on it and ends at (5, 5), the
    // second does the reverse, and neither counts.
    ui.pointerDown(0, play);
    ui.pointerUp(0, {5, 5});
    ui.pointerDown(0, {5, 5});
    ui.pointerUp(0, play);
    EXPECT_TRUE(menu->calls.empty());
    ui.pointerDown(0, play);
    ui.pointerMove(0, {5, 5});
    ui.pointerUp(0, play);  // dragged off and back on: still a click
    EXPECT_EQ(menu->calls.size(), 1u);
}

TEST_F(Buttons, ButtonLockedDuringThePressGivesNoClick) {
    Vector2 play = centreOf(ui, engine.find("Canvas/Play"));
    ui.pointerDown(0, play);
    // The press began while the button was interactable, so this passes only if the state at
    // release counts too.
    engine.find("Canvas/Play")->GetComponent<Button>()->interactable = false;
    ui.pointerUp(0, play);
    EXPECT_TRUE(menu->calls.empty());
}

TEST_F(Buttons, CodeListenersRunAfterTheBoundCallsAndStopWithTheirOwner) {
    auto* button = engine.find("Canvas/Play")->GetComponent<Button>();
    std::vector<std::string> order;
    button->onClick.AddListener([&] { order.push_back("plain"); });
    auto* owner = engine.createObject("Owner")->AddComponent<PointerRecorder>();
    button->onClick.AddListener(owner, [&] { order.push_back("owned"); });
    // Writes to the same list as the bound call, so "Play" before "code" proves the order.
    button->onClick.AddListener([&] { menu->calls.push_back("code"); });
    tap("Canvas/Play");
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Play", "code"}));
    EXPECT_EQ(order, (std::vector<std::string>{"plain", "owned"}));
    // The owned listener goes with its object: the second tap adds only "plain", making three
    // entries in order.
    Destroy(&owner->gameObject());
    engine.frame(0.02);
    tap("Canvas/Play");
    EXPECT_EQ(order, (std::vector<std::string>{"plain", "owned", "plain"}));
}

TEST_F(Buttons, TapByPathFindsTheObject) {
    EXPECT_EQ(ui.tap("Canvas/Play"), "");
    // The failed lookup does not disturb the tap already waiting, which still gives one "Play" in
    // the next frame.
    EXPECT_EQ(ui.tap("Canvas/Nothing"), "no object at path 'Canvas/Nothing'");
    engine.frame(0.02);
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Play"}));
}

// An inactive element and an object outside a canvas are refused with different texts, and the
// frame afterwards shows that neither tap was kept.
TEST_F(Buttons, TapOnAHiddenElementIsRefused) {
    engine.find("Canvas/Play")->SetActive(false);
    EXPECT_EQ(ui.tap("Canvas/Play"), "Canvas/Play is not shown");
    EXPECT_EQ(ui.tap("Menu"), "Menu is not on a canvas");
    engine.frame(0.02);
    EXPECT_TRUE(menu->calls.empty());
}

TEST_F(Buttons, BoundTargetRemovedLaterIsSkippedWithAnErrorLine) {
    std::vector<std::string> lines;
    // The level is ignored, so the count of one below covers log lines of any level, from the
    // removal through the tap.
    Log::SetSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    Log::SetEchoToStderr(false);
    Destroy(engine.find("Menu"));
    engine.frame(0.02);
    tap("Canvas/Play");
    // The sink refers to the local lines, so it is removed before ASSERT_EQ, which can leave the
    // test early.
    Log::SetSink({});
    Log::SetEchoToStderr(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("MenuController.Play on Menu"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace sj::test
