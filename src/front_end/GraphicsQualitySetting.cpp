/*
 * Keeps the quality choice only as a word in the preferences: savedLevel turns it into an index of
 * kLevels, CycleQuality writes the next word, and refresh reads it back for the label.
 */
#include "front_end/GraphicsQualitySetting.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {
namespace {

// Index 0 doubles as the fallback in savedLevel, and the order here is the order of the cycle.
constexpr std::array<std::string_view, 4> kLevels = {"auto", "low", "medium", "high"};

// The index of the saved level; absent or unknown words are automatic (index 0).
size_t savedLevel() {
    std::string word = Prefs::GetString(keys::GraphicsQuality);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char ch) { return std::tolower(ch); });
    const auto it = std::find(kLevels.begin(), kLevels.end(), word);
    return it == kLevels.end() ? 0 : static_cast<size_t>(it - kLevels.begin());
}

}  // namespace

void GraphicsQualitySetting::Describe(ClassBuilder<GraphicsQualitySetting>& c) {
    c.field("label", &GraphicsQualitySetting::label)
        .field("wordsBefore", &GraphicsQualitySetting::wordsBefore)
        .op("CycleQuality", &GraphicsQualitySetting::CycleQuality);
}

void GraphicsQualitySetting::CycleQuality() {
    // With "high" saved, the index is 3 and (3 + 1) % 4 gives 0, so "auto" follows.
    Prefs::SetString(keys::GraphicsQuality, std::string(kLevels[(savedLevel() + 1) % kLevels.size()]));
    refresh();
}

void GraphicsQualitySetting::refresh() {
    if (label) label->text = wordsBefore + std::string(kLevels[savedLevel()]);
}

}  // namespace sj
