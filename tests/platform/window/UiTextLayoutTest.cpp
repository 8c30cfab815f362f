/*
 * Checks text layout and sprite naming as plain functions, with no window or font. Layout takes
 * the width of a string from a function handed to it, so a made-up measure of half the size per
 * character lets the expected positions be worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/window/UiSprites.h"
#include "platform/window/UiTextLayout.h"

namespace sj::test {
namespace {

// Every character is half as wide as the text is high.
float halfWidth(std::string_view s, float size) { return static_cast<float>(s.size()) * size * 0.5f; }

TEST(UiTextLayouting, SizeRunsShareALineAndItsBaseline) {
    std::vector<TextRun> runs = Text::parseRichText("<size=40>90%</size> done", 20);
    // Scale 1.5 turns the sizes 40 and 20 into 60 and 30; the 0 sets no wrap width. "90%" is then
    // 3 * 30 = 90 wide and " done" 5 * 15 = 75. The smaller piece drops by the difference in
    // ascent, (60 - 30) * kAscent, to rest on the same baseline.
    std::vector<UiTextLine> lines = UiTextLayout::lay(runs, 1.5f, 0, halfWidth);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].pieces.size(), 2u);
    EXPECT_EQ(lines[0].pieces[0].text, "90%");
    EXPECT_FLOAT_EQ(lines[0].pieces[0].size, 60);
    EXPECT_EQ(lines[0].pieces[1].text, " done");
    EXPECT_FLOAT_EQ(lines[0].pieces[1].size, 30);
    EXPECT_FLOAT_EQ(lines[0].pieces[1].x, 90);
    EXPECT_FLOAT_EQ(lines[0].pieces[1].drop, 30 * UiTextLayout::kAscent);
    EXPECT_FLOAT_EQ(lines[0].pieces[0].drop, 0);
    EXPECT_FLOAT_EQ(lines[0].height, 60 * UiTextLayout::kLeading);
    EXPECT_FLOAT_EQ(lines[0].width, 90 + 75);
}

TEST(UiTextLayouting, WordsWrapToTheWidthAndBreaksStartNewLines) {
    std::vector<TextRun> runs{{"kill three people\nthen  reach the beach", 10}};
    // 5 pixels a character: "kill three" is 50 wide.
    std::vector<UiTextLine> lines = UiTextLayout::lay(runs, 1, 56, halfWidth);
    std::vector<std::string> texts;
    for (const UiTextLine& l : lines) texts.push_back(l.pieces.empty() ? "" : l.pieces[0].text);
    // "then  reach" measures 55 and just fits in 56, with both its spaces kept. "people then"
    // would fit as well, so it is the line break that parts them.
    EXPECT_EQ(texts, (std::vector<std::string>{"kill three", "people", "then  reach", "the beach"}));
    EXPECT_FLOAT_EQ(lines[0].width, 50);

    // A word wider than the element stands alone; nothing is lost.
    lines = UiTextLayout::lay(std::vector<TextRun>{{"crocodile ok", 10}}, 1, 20, halfWidth);
    // "crocodile" is 45 wide against a limit of 20, and is neither cut nor dropped.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pieces[0].text, "crocodile");
    EXPECT_EQ(lines[1].pieces[0].text, "ok");
}

// The match ignores case and looks inside the name, so prefixes and suffixes do no harm. Unknown
// and empty names give None.
TEST(UiSpriteNames, NamesFindTheirDrawnIcons) {
    const std::pair<const char*, UiIcon> table[] = {
        {"ui/coin", UiIcon::Coin},          {"HeartIcon", UiIcon::Heart},     {"pause_button", UiIcon::Pause},
        {"Restart", UiIcon::Restart},       {"btn_replay", UiIcon::Restart},  {"star_full", UiIcon::Star},
        {"Home", UiIcon::Home},             {"AttackBtn", UiIcon::Bite},      {"joystick_knob", UiIcon::Disc},
        {"joystick_bg", UiIcon::Ring},      {"timer", UiIcon::Clock},         {"ui/panel", UiIcon::None},
        {"", UiIcon::None}};
    for (const auto& [name, icon] : table) EXPECT_EQ(UiSprites::iconFor(name), icon) << name;
}

}  // namespace
}  // namespace sj::test
