/*
 * Feeds small JSON scenes to SceneFileLoader and checks how the calls listed under onClick and
 * onValueChanged are read, tied to their targets and run. Loading fills an ObjectTree and returns
 * error lines; only a tree loaded without errors is adopted by the engine, and from then on
 * objects are found by path. The tests invoke the button's event directly, with no pointer input,
 * and compare the texts MenuController records.
 */
#include <gtest/gtest.h>

#include "UiTestComponents.h"
#include "UiTestScene.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace sj::test {
namespace {

// googletest builds a new fixture for each test, so a scene adopted in one test is not there in
// the next.
class BindingLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // Both registrations come before any load, because the scene text names its components by
        // class, such as "Button" and "MenuController".
        registerUiClasses();
        registerUiTestClasses();
    }
    // A scene with a menu controller and one control whose component record is `control`.
    std::vector<std::string> load(const std::string& control, ObjectTree& tree) {
        // The control becomes the only component record of Canvas/Control, the path the errors
        // name. Menu is a valid target, while Plain exists but has no MenuController, so a missing
        // object and a missing component can be told apart.
        std::string text = R"({"objects": [
            {"name": "Menu", "components": [{"class": "MenuController"}]},
            {"name": "Plain"},
            {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
              {"name": "Control", "components": [)" +
                           control + "]}]}]}";
        return SceneFileLoader(engine).loadText(text, "menu.json", tree);
    }
    Engine engine;
};

// The cases cover misspelt names, argument types, the shape of the record and the target path. For
// SelectLevel, "3" in quotes, 1.5 and a missing arg are all refused, while Play refuses an arg of
// true.
TEST_F(BindingLoad, BadBindingsRejectTheWholeFile) {
    struct Case {
        const char* control;
        const char* error;  // part of the one error line expected
    } cases[] = {
        {R"({"class": "Button", "onClick": [{"target": "Menu", "call": "MenuController.Ply"}]})",
         "menu.json: Canvas/Control: Button.onClick: call 0: class MenuController has no operation 'Ply'"},
        {R"({"class": "Button", "onClick": [{"target": "Menu", "call": "MenuControler.Play"}]})",
         "Button.onClick: call 0: unknown class 'MenuControler'"},
        {R"({"class": "Button", "onClick": [{"target": "Menu", "call": "Play"}]})",
         "\"call\" must read \"Class.Operation\""},
        {R"({"class": "Button", "onClick": [{"target": "Menu", "call": "MenuController.SelectLevel", "arg": "3"}]})",
         "call 0: operation 'SelectLevel' needs an integer"},
        {R"({"class": "Button", "onClick": [{"target": "Menu", "call": "MenuController.SelectLevel", "arg": 1.5}]})",
         "operation 'SelectLevel' needs an integer"},
        {R"({"class": "Button", "onClick": [{"target": "Menu", "call": "MenuController.SelectLevel"}]})",
         "operation 'SelectLevel' needs an integer (give it an \"arg\")"},
        {R"({"class": "Button", "onClick": [{"target": "Menu", "call": "MenuController.Play", "arg": true}]})",
         "operation 'Play' takes no argument"},
        {R"({"class": "Button", "onClick": [{"target": "Menu", "call": "MenuController.Play", "args": 1}]})",
         "call 0: unknown key 'args'"},
        {R"({"class": "Button", "onClick": [{"call": "MenuController.Play"}]})", "\"target\" must be an object path"},
        {R"({"class": "Button", "onClick": [{"target": "Menus", "call": "MenuController.Play"}]})",
         "menu.json: Canvas/Control: Button.onClick: no object at path 'Menus'"},
        {R"({"class": "Button", "onClick": [{"target": "Plain", "call": "MenuController.Play"}]})",
         "'Plain': the object has no MenuController component"},
        {R"({"class": "Button", "onClick": {"target": "Menu", "call": "MenuController.Play"}})",
         "Button.onClick: expected a list of calls"},
        {R"({"class": "Slider", "onValueChanged": [{"target": "Menu", "call": "MenuController.Open"}]})",
         "Slider.onValueChanged: call 0: operation 'Open' needs a text"},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so the emptiness check cannot see objects left by an earlier
        // one.
        ObjectTree tree;
        auto errors = load(c.control, tree);
        // An ASSERT because errors[0] is read next; on failure it leaves the test and the
        // remaining cases do not run.
        ASSERT_EQ(errors.size(), 1u) << c.control;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        // Menu, Plain and Canvas are well formed, yet one bad call keeps them out of the tree too.
        EXPECT_TRUE(tree.objects.empty());
    }
}

// The whole number 2 is accepted for SetVolume and recorded as 2.000000, and the two calls run in
// the order the file lists them.
TEST_F(BindingLoad, GoodBindingsLoadAndCallTheirTarget) {
    ObjectTree tree;
    auto errors = load(R"({"class": "Button", "onClick": [
                              {"target": "Menu", "call": "MenuController.SelectLevel", "arg": 7},
                              {"target": "Menu", "call": "MenuController.SetVolume", "arg": 2}]})",
                       tree);
    ASSERT_TRUE(errors.empty()) << errors.front();
    engine.adopt(std::move(tree));
    engine.find("Canvas/Control")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(engine.find("Menu")->GetComponent<MenuController>()->calls,
              (std::vector<std::string>{"SelectLevel 7", "SetVolume 2.000000"}));
}

TEST_F(BindingLoad, CopiedControlCallsTheCopyOfATargetInsideItAndTheSameTargetOutside) {
    ObjectTree tree;
    auto errors = SceneFileLoader(engine).loadText(R"({"objects": [
        {"name": "Menu", "components": [{"class": "MenuController"}]},
        {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
          {"name": "Row", "components": [{"class": "MenuController"}], "children": [
            {"name": "Go", "components": [{"class": "Button", "onClick": [
                {"target": "Canvas/Row", "call": "MenuController.Play"},
                {"target": "Menu", "call": "MenuController.Play"}]}]}]}]}]})",
                                                   "rows.json", tree);
    ASSERT_TRUE(errors.empty()) << errors.front();
    engine.adopt(std::move(tree));
    // The copy goes under the same Canvas as the original Row, so it is reached through the
    // returned pointer and a relative Find, not by path.
    GameObject* copy = engine.instantiate(*engine.find("Canvas/Row"), &engine.find("Canvas")->transform());
    copy->transform().Find("Go")->gameObject().GetComponent<Button>()->onClick.Invoke();
    // One click on the copied Go runs two calls: the one aimed at Canvas/Row lands on the copy and
    // leaves the original empty, and the one aimed at Menu, outside the copied branch, still
    // reaches Menu.
    EXPECT_EQ(copy->GetComponent<MenuController>()->calls, (std::vector<std::string>{"Play"}));
    EXPECT_TRUE(engine.find("Canvas/Row")->GetComponent<MenuController>()->calls.empty());
    EXPECT_EQ(engine.find("Menu")->GetComponent<MenuController>()->calls, (std::vector<std::string>{"Play"}));
}

}  // namespace
}  // namespace sj::test
