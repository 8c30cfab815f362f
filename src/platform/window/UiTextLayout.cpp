/*
 * Turns sized text runs into positioned pieces in two passes: the runs are cut into words, spaces
 * and breaks, then the words are placed left to right while a running x tracks the current line. A
 * line's height and its pieces' drops depend on its largest size, so they are filled in only when
 * the line is closed. The result always holds at least one line, even for no runs.
 */
#include "platform/window/UiTextLayout.h"

#include <algorithm>

namespace sj {
namespace {

struct Token {
    std::string_view text;
    float size;
    enum Kind { Word, Space, Break } kind;
};

// Word and break tokens are views into the runs' text, so the runs must outlive them. A tab counts
// as one space.
std::vector<Token> tokenize(std::span<const TextRun> runs, float scale) {
    std::vector<Token> out;
    for (const TextRun& run : runs) {
        const float size = static_cast<float>(run.size) * scale;
        std::string_view s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                out.push_back({s.substr(i, 1), size, Token::Break});
                ++i;
            } else if (s[i] == ' ' || s[i] == '\t') {
                out.push_back({" ", size, Token::Space});
                ++i;
            } else {
                size_t j = i;
                while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\n') ++j;
                out.push_back({s.substr(i, j - i), size, Token::Word});
                i = j;
            }
        }
    }
    return out;
}

void finishLine(UiTextLine& line, float lastSize) {
    float top = lastSize;
    for (const UiTextPiece& p : line.pieces) top = std::max(top, p.size);
    line.height = top * UiTextLayout::kLeading;
    line.width = 0;
    for (UiTextPiece& p : line.pieces) {
        p.drop = (top - p.size) * UiTextLayout::kAscent;
        line.width = std::max(line.width, p.x + p.width);
    }
}

}  // namespace

std::vector<UiTextLine> UiTextLayout::lay(std::span<const TextRun> runs, float scale, float maxWidth,
                                          const Measure& measure) {
    std::vector<UiTextLine> lines(1);
    float x = 0;
    float lastSize = runs.empty() ? 0 : static_cast<float>(runs.front().size) * scale;
    std::vector<Token> tokens = tokenize(runs, scale);
    auto append = [&](std::string_view text, float size, float w) {
        UiTextLine& line = lines.back();
        if (!line.pieces.empty() && line.pieces.back().size == size) {
            line.pieces.back().text += text;
            line.pieces.back().width += w;
        } else {
            line.pieces.push_back({std::string(text), size, x, w, 0});
        }
        x += w;
    };
    // Spaces are placed only in front of a following word on the same line, so a line
    // neither starts nor ends with one.
    int pendingSpaces = 0;
    float spaceSize = 0;
    for (const Token& t : tokens) {
        lastSize = t.size;
        if (t.kind == Token::Break) {
            finishLine(lines.back(), t.size);
            lines.emplace_back();
            x = 0;
            pendingSpaces = 0;
            continue;
        }
        if (t.kind == Token::Space) {
            ++pendingSpaces;
            spaceSize = t.size;
            continue;
        }
        const float w = measure(t.text, t.size);
        const float gap = x > 0 && pendingSpaces > 0 ? measure(" ", spaceSize) * static_cast<float>(pendingSpaces) : 0;
        // x > 0 lets an overlong first word stay put instead of leaving an empty line. With
        // maxWidth 100, x 60 and gap 5, a word of 35.4 still fits thanks to the half-pixel slack.
        if (maxWidth > 0 && x > 0 && x + gap + w > maxWidth + 0.5f) {
            finishLine(lines.back(), t.size);
            lines.emplace_back();
            x = 0;
        } else if (gap > 0) {
            append(std::string(static_cast<size_t>(pendingSpaces), ' '), spaceSize, gap);
        }
        pendingSpaces = 0;
        append(t.text, t.size, w);
    }
    // The last line has no break to close it; after a final newline it is empty but keeps its
    // height.
    finishLine(lines.back(), lastSize);
    return lines;
}

float UiTextLayout::height(const std::vector<UiTextLine>& lines) {
    float h = 0;
    for (const UiTextLine& l : lines) h += l.height;
    return h;
}

}  // namespace sj
