/*
 * Checks how a scene's pause or attack button is found and pressed without a pointer. The scene
 * holds three candidates for pause, and the test rules them out one at a time to show which is
 * chosen next. press() uses the same choice, and the Hud's recorded calls show that the bound call
 * ran.
 */
#include <gtest/gtest.h>

#include "InputTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/InputSceneControls.h"

namespace sj::test {
namespace {

// Two pause controls: one found by its name alone (no bound call), one by its bound call,
// the second drawn on top of the first; and an inactive "Pause" in a hidden menu.
constexpr const char* kTwoPauses = R"({"objects": [
  {"name": "Hud", "components": [{"class": "Hud"}]},
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Menu", "active": false, "children": [
      {"name": "Pause", "components": [{"class": "RectTransform"}, {"class": "Image"}, {"class": "Button"}]}]},
    {"name": "Pause", "position": [-300, 0, 0],
     "components": [{"class": "RectTransform"}, {"class": "Image"}, {"class": "Button"}]},
    {"name": "TopBar", "position": [300, 0, 0],
     "components": [{"class": "RectTransform"}, {"class": "Image"},
                    {"class": "Button", "onClick": [{"target": "Hud", "call": "Hud.PauseButton"}]}]}]}]})";

TEST(InputSceneControlFinding, TheTopmostShownMatchByNameOrBoundCallWins) {
    Engine engine;
    UiEventSystem ui(engine);
    loadScene(engine, kTwoPauses);
    Button* byCall = engine.find("Canvas/TopBar")->GetComponent<Button>();
    Button* byName = engine.find("Canvas/Pause")->GetComponent<Button>();
    // Both shown buttons match; TopBar comes later among the Canvas's children, so it is drawn on
    // top and wins.
    EXPECT_EQ(InputSceneControls::find(ui, InputSceneControl::pause), byCall);
    // A button that is not interactable is passed over, and the search goes on to the one below
    // it.
    byCall->interactable = false;
    EXPECT_EQ(InputSceneControls::find(ui, InputSceneControl::pause), byName);
    byName->gameObject().SetActive(false);
    EXPECT_EQ(InputSceneControls::find(ui, InputSceneControl::pause), nullptr) << "the hidden menu's is not shown";
    EXPECT_EQ(InputSceneControls::find(ui, InputSceneControl::attack), nullptr);
    // With no match, press() reports false and does nothing to the Hud, whose list below holds one
    // call only.
    EXPECT_FALSE(InputSceneControls::press(ui, InputSceneControl::pause));

    // TopBar alone qualifies again, and it is the button with a call bound to it.
    byCall->interactable = true;
    ASSERT_TRUE(InputSceneControls::press(ui, InputSceneControl::pause));
    engine.frame(0.02);
    EXPECT_EQ(engine.find("Hud")->GetComponent<Hud>()->calls, (std::vector<std::string>{"PauseButton"}));
}

}  // namespace
}  // namespace sj::test
