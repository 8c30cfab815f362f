/*
 * Maps quality levels to render settings, reads a level from text, and lowers the level when
 * frames take too long. AutoQuality is fed one work time per frame; it skips the first frames,
 * averages a window of them and compares the mean with a budget from the target rate.
 */
#include "platform/window/GraphicsQuality.h"

#include <cctype>
#include <cstdio>

namespace sj {

QualitySettings QualitySettings::of(QualityLevel level) {
    QualitySettings s;
    switch (level) {
        // High is the struct's defaults; the other levels change only what they list.
        case QualityLevel::High:
            break;
        case QualityLevel::Medium:
            s.renderScale = 0.8f;
            s.shadowMapSize = 1024;
            s.shadowEvery = 3;
            s.depthOfField = false;
            break;
        case QualityLevel::Low:
            s.renderScale = 0.5f;
            s.shadowMapSize = 0;
            s.depthOfField = false;
            s.waterRipples = false;
            s.pointLights = false;
            s.highlights = false;
            s.mapEvery = 3;
            break;
    }
    return s;
}

const char* qualityName(QualityLevel level) {
    switch (level) {
        case QualityLevel::Low: return "low";
        case QualityLevel::Medium: return "medium";
        case QualityLevel::High: return "high";
    }
    return "high";
}

std::optional<QualityChoice> parseQuality(std::string_view text) {
    std::string word;
    // The cast matters because tolower is undefined for negative chars.
    for (char c : text) word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Automatic choice starts at High, since add() can only step down.
    if (word.empty() || word == "auto") return QualityChoice{QualityLevel::High, true};
    if (word == "low") return QualityChoice{QualityLevel::Low, false};
    if (word == "medium") return QualityChoice{QualityLevel::Medium, false};
    if (word == "high") return QualityChoice{QualityLevel::High, false};
    return std::nullopt;
}

// Returns true only on the frame where the level drops, with the cause in reason_.
bool AutoQuality::add(double workSeconds, int targetRate) {
    if (settled()) return false;
    if (skipped_ < kSkipFrames) {
        ++skipped_;
        return false;
    }
    workSum_ += workSeconds;
    if (++inWindow_ < kWindowFrames) return false;
    const double meanMs = workSum_ / inWindow_ * 1000;
    // Without a target rate 60 is assumed: 1000 / 60 * 0.9 gives a 15 ms budget, so a mean of 16
    // ms steps down.
    const int rate = targetRate > 0 ? targetRate : 60;
    // A little headroom: the frame also waits on the display and the log.
    const double budgetMs = 1000.0 / rate * 0.9;
    ++windows_;
    inWindow_ = 0;
    workSum_ = 0;
    if (meanMs <= budgetMs) return false;
    const QualityLevel from = level_;
    // One step per window, so High reaches Low only after two windows over budget.
    level_ = level_ == QualityLevel::High ? QualityLevel::Medium : QualityLevel::Low;
    char text[160];
    std::snprintf(text, sizeof text, "work per frame %.1f ms is over the %.1f ms budget of %d fps: %s -> %s", meanMs,
                  budgetMs, rate, qualityName(from), qualityName(level_));
    reason_ = text;
    // The next window judges the new level, after its first frames have settled.
    skipped_ = 0;
    return true;
}

}  // namespace sj
