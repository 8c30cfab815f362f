#pragma once
// The game's typefaces in the ImGui font atlas: DejaVu Sans Bold for the HUD, buttons and
// titles, DejaVu Sans for long texts, each rasterised at a few pixel sizes. A text is drawn
// from the nearest size at or above the one asked for and scaled down from it, so large
// titles stay crisp and small labels stay sharp.
//
// load() adds the fonts to the current ImGui context's atlas; call it once the context
// exists and before the first ImGui frame (the GL backend uploads the atlas then). Where
// the font files are missing, ImGui's own small font is used and one log line says so.
#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace sj {

class UiFonts {
public:
    // The font folder of the fonts-dejavu-core package.
    static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";
    // Pixel sizes the faces are rasterised at: the bold face (every HUD and menu text) at
    // all of them, the regular one (ImGui's own default) at the first two. Larger texts
    // are scaled up from the largest, which keeps the atlas near 8 MB.
    static constexpr float kSizes[] = {16, 24, 34, 48, 72};
    static constexpr int kRegularSizes = 2;

    // Adds the faces to `atlas` (the current context's when null); false when the files
    // were not found and the fallback font is used.
    bool load(ImFontAtlas* atlas = nullptr, const std::string& folder = kDefaultFolder);
    bool loaded() const { return !bold_.empty(); }

    // The font to draw `pixels`-high text from; never null once load() ran.
    ImFont* pick(float pixels, bool bold = true) const;

private:
    struct Sized {
        float size;
        ImFont* font;
    };
    std::vector<Sized> bold_, regular_;
    ImFont* fallback_ = nullptr;
};

}  // namespace sj
