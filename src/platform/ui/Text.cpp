/*
 * Splits a text with size tags into runs of one size each. A first pass finds the tags and pairs
 * them; a second walks the text again, using a stack of sizes, and copies everything that is not a
 * paired tag. Two passes are needed because an opening tag can only be judged once the rest of the
 * text has been searched for its partner.
 */
#include "platform/ui/Text.h"

#include <charconv>
#include <optional>

namespace sj {
namespace {

constexpr std::string_view kOpen = "<size=";
constexpr std::string_view kClose = "</size>";

// The size of an opening tag at `pos` and the length of the tag, if it is one.
std::optional<std::pair<int, size_t>> openingTag(std::string_view text, size_t pos) {
    if (text.substr(pos, kOpen.size()) != kOpen) return std::nullopt;
    size_t end = text.find('>', pos + kOpen.size());
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view digits = text.substr(pos + kOpen.size(), end - pos - kOpen.size());
    int size = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), size);
    // The number must fill the whole space up to '>': "<size=35>" gives 35 and length 9, while
    // "<size=3x>", "<size=>", "<size=0>" and a number too large for an int are refused.
    if (digits.empty() || ec != std::errc{} || p != digits.data() + digits.size() || size <= 0)
        return std::nullopt;
    return std::make_pair(size, end + 1 - pos);
}

// A size tag found in the text. Each closing tag ends the innermost open one; a tag left
// without a partner stays unmatched and is drawn as plain text.
struct Tag {
    // Byte offsets into the text; `findTags` adds tags in rising order of `pos`, which lets the
    // second pass meet them with a single index.
    size_t pos, length;
    int size;       // > 0 for an opening tag
    bool matched;
};

std::vector<Tag> findTags(std::string_view text) {
    std::vector<Tag> tags;
    // Indexes stay valid when `tags` grows, where pointers to its elements would not.
    std::vector<size_t> open;  // indexes into `tags`
    for (size_t i = 0; i < text.size();) {
        if (auto t = openingTag(text, i)) {
            open.push_back(tags.size());
            tags.push_back({i, t->second, t->first, false});
            i += t->second;
        } else if (text.substr(i, kClose.size()) == kClose) {
            // A closing tag with nothing open is not recorded at all, so the second pass copies it
            // as ordinary characters.
            if (!open.empty()) {
                tags[open.back()].matched = true;
                open.pop_back();
                tags.push_back({i, kClose.size(), 0, true});
            }
            i += kClose.size();
        } else {
            ++i;
        }
    }
    return tags;
}

}  // namespace

void Text::Describe(ClassBuilder<Text>& c) {
    describeGraphic(c);
    c.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("richText", &Text::richText);
}

std::vector<TextRun> Text::runs() const {
    if (!richText) return text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text, fontSize}};
    return parseRichText(text, fontSize);
}

std::vector<TextRun> Text::parseRichText(std::string_view text, int baseSize) {
    std::vector<TextRun> runs;
    // The base size stays at the bottom: only a paired closing tag pops, and its opening tag has
    // pushed before it.
    std::vector<int> sizes{baseSize};
    std::string piece;
    auto flush = [&] {
        if (piece.empty()) return;
        // Neighbouring pieces of equal size are joined: at base size 24, "a<size=24>b</size>"
        // gives the single run "ab".
        if (!runs.empty() && runs.back().size == sizes.back())
            runs.back().text += piece;
        else
            runs.push_back({piece, sizes.back()});
        piece.clear();
    };
    std::vector<Tag> tags = findTags(text);
    size_t next = 0;  // next tag to meet
    for (size_t i = 0; i < text.size();) {
        // Skip unmatched tags: they are plain text.
        while (next < tags.size() && tags[next].pos < i) ++next;
        // An unmatched tag at this position fails the test, so its '<' is copied like any
        // character and the loop above steps past the tag on the next turn.
        if (next < tags.size() && tags[next].pos == i && tags[next].matched) {
            // The collected piece belongs to the size in force before this tag, so it must be
            // flushed before the stack changes. At base size 24, "a<size=35>b</size>c" gives runs
            // of 24, 35 and 24.
            flush();
            const Tag& t = tags[next];
            if (t.size > 0)
                sizes.push_back(t.size);
            else
                sizes.pop_back();
            i += t.length;
            ++next;
            continue;
        }
        piece += text[i];
        ++i;
    }
    // Text after the last paired tag is still waiting in `piece`.
    flush();
    return runs;
}

std::span<const EnumName<TextAnchor>> enumNames(TextAnchor) {
    // Static, because the caller receives a view of this table and not a copy.
    static constexpr EnumName<TextAnchor> names[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},     {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},   {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},     {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"}};
    return names;
}

}  // namespace sj
