/*
 * Checks a slider loaded from a scene: its value limits, its change reports, its fill and handle,
 * and dragging. A value set in code or by the pointer is bounded to the range, stored, and shown
 * through the anchors of the two child rectangles. Changes made with setValue also reach the menu
 * controller through the scene's binding, and its list of calls serves as the log that the tests
 * read.
 */
#include <gtest/gtest.h>

#include "UiTestComponents.h"
#include "UiTestScene.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/ui/Slider.h"

namespace sj::test {
namespace {

// A volume slider 400 units wide (x 440..840 on the default screen) with a fill and a
// handle, bound to MenuController.SetVolume, which receives each new value.
constexpr const char* kSettings = R"({"objects": [
  {"name": "Menu", "components": [{"class": "MenuController"}]},
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "Volume",
     "components": [{"class": "RectTransform", "sizeDelta": [400, 40]}, {"class": "Image"},
                    {"class": "Slider", "minValue": 0, "maxValue": 1, "value": 3,
                     "fillRect": "Canvas/Volume/Fill", "handleRect": "Canvas/Volume/Handle",
                     "onValueChanged": [{"target": "Menu", "call": "MenuController.SetVolume"}]}],
     "children": [{"name": "Fill", "components": [{"class": "RectTransform"}, {"class": "Image"}]},
                  {"name": "Handle", "components": [{"class": "RectTransform"}, {"class": "Image"}]}]}]}]})";

class Sliders : public ::testing::Test {
protected:
    void SetUp() override {
        registerUiClasses();
        // The scene names MenuController, a test class, so it is registered before loading along
        // with the UI classes.
        registerUiTestClasses();
        ObjectTree tree;
        auto errors = SceneFileLoader(engine).loadText(kSettings, "settings", tree);
        ASSERT_TRUE(errors.empty()) << errors.front();
        engine.adopt(std::move(tree));
        slider = engine.find("Canvas/Volume")->GetComponent<Slider>();
        menu = engine.find("Menu")->GetComponent<MenuController>();
        engine.frame(0.02);
    }
    Engine engine;
    UiEventSystem ui{engine};
    Slider* slider = nullptr;
    MenuController* menu = nullptr;
};

TEST_F(Sliders, ValueStaysInRangeAndEachChangeIsReported) {
    EXPECT_FLOAT_EQ(slider->value(), 1);  // the scene's 3 is beyond the maximum
    // Bounding the loaded 3 to 1 is not reported.
    EXPECT_TRUE(menu->calls.empty());
    slider->setValue(0.25f);
    slider->setValue(0.25f);  // no change, no report
    // Bounded to 0 before it is reported, so the log shows 0.000000 and not -4. The last call
    // below changes the value to 0.5 but adds no entry.
    slider->setValue(-4);
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"SetVolume 0.250000", "SetVolume 0.000000"}));
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(Sliders, NewRangeAndWholeNumbersConstrainTheValue) {
    slider->setMaxValue(300);
    slider->setValue(120.6f);
    EXPECT_FLOAT_EQ(slider->value(), 120.6f);
    // Turning whole numbers on rounds the current value at once, from 120.6 to 121, without
    // another setValue.
    slider->setWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider->value(), 121);
    // Lowering the maximum below the value pulls the value down with it, and (100 - 0) / (100 - 0)
    // gives the normalized 1.
    slider->setMaxValue(100);
    EXPECT_FLOAT_EQ(slider->value(), 100);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
}

TEST_F(Sliders, FillAndHandleShowTheValue) {
    slider->setValue(0.25f);
    auto* fill = engine.find("Canvas/Volume/Fill")->GetComponent<RectTransform>();
    auto* handle = engine.find("Canvas/Volume/Handle")->GetComponent<RectTransform>();
    // The fill's right anchor and the handle's left anchor both stand at the value's share of the
    // width, here a quarter.
    EXPECT_EQ(fill->anchorMax, (Vector2{0.25f, 1}));
    EXPECT_EQ(handle->anchorMin, (Vector2{0.25f, 0}));
    Rect f = ui.place(*engine.find("Canvas/Volume/Fill"))->rect;
    // A quarter of 400 is 100, and the size delta of 100 makes the fill 200 wide.
    EXPECT_NEAR(f.width, 400 * 0.25f + 100, 1e-3);  // the span plus the fill's own size delta
}

TEST_F(Sliders, DraggingMovesTheValueToThePointer) {
    // The slider spans x 440..840, so (540 - 440) / 400 = 0.25, and 740 below gives 300 / 400 =
    // 0.75.
    ui.pointerDown(0, {540, 360});  // a quarter of the way along
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    ui.pointerMove(0, {740, 360});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // (2000 - 440) / 400 would be 3.9, which is bounded to 1. The drag goes on although the
    // pointer has left the slider.
    ui.pointerMove(0, {2000, 360});  // beyond the end
    EXPECT_FLOAT_EQ(slider->value(), 1);
    ui.pointerUp(0, {2000, 360});
    // Set after the release, so the next press starts a new gesture; it would give 0.25 if the
    // slider still responded, but the value stays 1.
    slider->interactable = false;
    ui.pointerDown(0, {540, 360});
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

}  // namespace
}  // namespace sj::test
