#include "platform/window/UiFonts.h"

#include <imgui.h>

#include <filesystem>
#include <iterator>

#include "platform/core/Log.h"

namespace sj {
namespace {

// Western European letters, the common punctuation (dashes, quotes, bullet, ellipsis), arrows
// and a few symbols game texts use (stars, ticks, crosses).
const ImWchar kGlyphs[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201E, 0x2022, 0x2026,
                           0x2190, 0x2193, 0x2605, 0x2606, 0x2713, 0x2716, 0};

}  // namespace

bool UiFonts::load(ImFontAtlas* atlas, const std::string& folder) {
    if (!atlas) atlas = ImGui::GetIO().Fonts;
    const std::filesystem::path dir(folder);
    const std::filesystem::path boldFile = dir / "DejaVuSans-Bold.ttf";
    const std::filesystem::path regularFile = dir / "DejaVuSans.ttf";
    std::error_code ec;
    if (!std::filesystem::exists(boldFile, ec) || !std::filesystem::exists(regularFile, ec)) {
        Log::Info("UI fonts not found in " + folder + " (package fonts-dejavu-core); using the built-in font");
        fallback_ = atlas->Fonts.empty() ? atlas->AddFontDefault() : atlas->Fonts[0];
        return false;
    }
    bold_.clear();
    regular_.clear();
    // The regular face at a reading size first: it becomes ImGui's default font.
    for (bool bold : {false, true}) {
        for (int i = 0; i < (bold ? static_cast<int>(std::size(kSizes)) : kRegularSizes); ++i) {
            const float size = kSizes[i];
            ImFontConfig cfg;
            // Big sizes need no sub-pixel oversampling and it would make the atlas huge.
            cfg.OversampleH = size < 20 ? 2 : 1;
            cfg.OversampleV = 1;
            cfg.PixelSnapH = false;
            const std::string file = (bold ? boldFile : regularFile).string();
            ImFont* f = atlas->AddFontFromFileTTF(file.c_str(), size, &cfg, kGlyphs);
            if (!f) continue;
            (bold ? bold_ : regular_).push_back({size, f});
        }
    }
    if (bold_.empty() || regular_.empty()) {
        Log::Info("UI fonts in " + folder + " could not be read; using the built-in font");
        bold_.clear();
        regular_.clear();
        fallback_ = atlas->AddFontDefault();
        return false;
    }
    fallback_ = regular_.front().font;
    return true;
}

ImFont* UiFonts::pick(float pixels, bool bold) const {
    const std::vector<Sized>& faces = bold ? bold_ : regular_;
    if (faces.empty()) return fallback_ ? fallback_ : ImGui::GetFont();
    // Slightly scaling up a smaller raster still looks right; beyond that take the next size.
    for (const Sized& s : faces)
        if (s.size >= pixels * 0.92f) return s.font;
    return faces.back().font;
}

}  // namespace sj
