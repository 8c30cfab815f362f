#pragma once
// A UI text. The text may carry the rich-text size tag: "<size=35>90%</size>" draws "90%"
// at size 35. `runs()` splits the text into pieces of one size each for the renderer.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/core/NamedEnumCodec.h"

namespace sj {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

// A piece of text drawn at one size.
struct TextRun {
    std::string text;
    int size = 0;
    bool operator==(const TextRun&) const = default;
};

class Text : public Graphic {
public:
    // Labels sit on buttons and joysticks; they let presses through to the control under
    // them unless a scene asks otherwise.
    Text() { raycastTarget = false; }

    static void Describe(ClassBuilder<Text>& c);

    // The text as the renderer draws it: with rich text on, size tags become runs of
    // their own; a tag without its closing partner, or with a size that is not a whole
    // number above 0, is drawn as it is written.
    std::vector<TextRun> runs() const;
    static std::vector<TextRun> parseRichText(std::string_view text, int baseSize);

    std::string text;
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
};

std::span<const EnumName<TextAnchor>> enumNames(TextAnchor);
template <>
struct FieldCodec<TextAnchor> : NamedEnumCodec<TextAnchor> {};

}  // namespace sj
