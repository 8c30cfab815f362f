/*
 * Checks that an image's fill amount is bounded both when set in code and when read from a scene,
 * and that rich text splits into runs with a size each. The scene cases load JSON into a separate
 * tree and check the error list; a tree without errors is then adopted by the engine, where its
 * objects can be found. The text cases cover the parser alone, then a component whose runs depend
 * on its own fields.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Engine.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiClasses.h"

namespace sj {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TextRun.
// Failed comparisons then show a run as {"7%", 35}.
inline void PrintTo(const TextRun& r, std::ostream* os) { *os << "{\"" << r.text << "\", " << r.size << "}"; }
}  // namespace sj

namespace sj::test {
namespace {

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    Engine engine;
    auto* image = engine.createObject("Gauge")->AddComponent<Image>();
    struct Case {
        float given, read;
    } cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.7f, 1}, {100, 1}};
    for (const Case& c : cases) {
        image->setFillAmount(c.given);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.read) << "given " << c.given;
    }
}

TEST(Image, FillAmountFromASceneFileIsBoundedToo) {
    registerUiClasses();
    Engine engine;
    ObjectTree tree;
    auto errors = SceneFileLoader(engine).loadText(R"({"objects": [
        {"name": "Over", "components": [{"class": "Image", "fillAmount": 2.5, "type": "Filled",
                                         "fillMethod": "Horizontal", "sprite": "bar"}]},
        {"name": "Under", "components": [{"class": "Image", "fillAmount": -1}]}]})",
                                                   "inline", tree);
    // The message is evaluated only when the assertion fails, that is when errors has an entry, so
    // front() is valid there.
    ASSERT_TRUE(errors.empty()) << errors.front();
    engine.adopt(std::move(tree));
    auto* over = engine.find("Over")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(over->fillAmount(), 1);
    EXPECT_EQ(over->type, Image::Type::Filled);
    EXPECT_EQ(over->fillMethod, Image::FillMethod::Horizontal);
    EXPECT_EQ(over->sprite, "bar");
    EXPECT_FLOAT_EQ(engine.find("Under")->GetComponent<Image>()->fillAmount(), 0);
}

TEST(Image, UnknownFillMethodNameIsALoadError) {
    registerUiClasses();
    Engine engine;
    ObjectTree tree;
    auto errors = SceneFileLoader(engine).loadText(
        R"({"objects": [{"name": "G", "components": [{"class": "Image", "fillMethod": "Radial"}]}]})", "inline",
        tree);
    // Stops the test unless there is exactly one error, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    // Radial is the beginning of the valid name Radial360 and is still refused: names must match
    // in full.
    EXPECT_NE(errors[0].find("Image.fillMethod: expected one of Horizontal, Vertical, Radial360"), std::string::npos)
        << errors[0];
}

TEST(Text, RichTextSizeTagsBecomeRunsOfTheirOwnSize) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    } cases[] = {
        {"<size=35>90%</size>", {{"90%", 35}}},
        {"Loading <size=35>90%</size> done", {{"Loading ", 24}, {"90%", 35}, {" done", 24}}},
        {"a<size=10>b<size=50>c</size>d</size>e", {{"a", 24}, {"b", 10}, {"c", 50}, {"d", 10}, {"e", 24}}},
        // Tags without a partner, or with a size that is not a positive whole number, are text.
        {"<size=35>90%", {{"<size=35>90%", 24}}},
        {"90%</size>", {{"90%</size>", 24}}},
        {"<size=abc>x</size>", {{"<size=abc>x</size>", 24}}},
        {"<size=0>x</size>", {{"<size=0>x</size>", 24}}},
        {"<size=12>x", {{"<size=12>x", 24}}},
        {"<size=10>a<size=20>b</size>", {{"<size=10>a", 24}, {"b", 20}}},
        {"<size=35></size>", {}},
        {"", {}},
    };
    // 24 is the size of text outside any tag. A closing tag pairs with the nearest open one and
    // returns to the size around it, so in the nested case d is 10 again after c at 50. With two
    // openings and one closing, the inner pair applies and the outer tag stays as text. An empty
    // pair yields no run.
    for (const Case& c : cases) EXPECT_EQ(Text::parseRichText(c.text, 24), c.runs) << c.text;
}

TEST(Text, RunsFollowTheFontSizeAndTheRichTextSwitch) {
    Engine engine;
    auto* text = engine.createObject("Percent")->AddComponent<Text>();
    text->text = "<size=35>7%</size> left";
    text->fontSize = 18;
    EXPECT_EQ(text->runs(), (std::vector<TextRun>{{"7%", 35}, {" left", 18}}));
    // The fields are plain members, and the next runs() call reflects the change: the tags become
    // ordinary characters in a single run of size 18.
    text->richText = false;
    EXPECT_EQ(text->runs(), (std::vector<TextRun>{{"<size=35>7%</size> left", 18}}));
}

}  // namespace
}  // namespace sj::test
