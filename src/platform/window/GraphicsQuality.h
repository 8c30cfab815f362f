#pragma once
// How much the scene's drawing costs: the player's graphics setting (saved under
// "GraphicsQuality": "low", "medium", "high" or "auto", absent meaning auto) and what
// each level turns off. High is the full look; low draws the 3D scene at a fraction of
// the window's pixels and scales it up, without shadows, depth of field or the water's
// ripples, so that a machine without a graphics card (a software renderer on two cores)
// still holds 30 frames per second. The UI is always drawn at the window's full size.
//
// "auto" starts high and steps down while the frame work of the first seconds of a scene
// is over the scene's frame budget (AutoQuality).
#include <optional>
#include <string>
#include <string_view>

namespace sj {

enum class QualityLevel { Low = 0, Medium = 1, High = 2 };

struct QualitySettings {
    float renderScale = 1;     // the 3D scene's pixels per window pixel, each way
    int shadowMapSize = 1536;  // 0: no sun shadows
    int shadowEvery = 2;       // the shadow map is redrawn every this many frames
    bool depthOfField = true;
    bool waterRipples = true;
    bool pointLights = true;   // torches, glows and the like besides the sun
    bool highlights = true;    // the sun's highlights and the sky's rim light on surfaces
    int mapEvery = 1;          // the HUD's map picture is redrawn every this many frames

    static QualitySettings of(QualityLevel level);
};

struct QualityChoice {
    QualityLevel level = QualityLevel::High;
    bool automatic = true;
};

// The saved key's name and words.
inline constexpr char kGraphicsQualityKey[] = "GraphicsQuality";
const char* qualityName(QualityLevel level);
// "low", "medium", "high" or "auto" (any case); nothing for another word. An empty text
// is auto (the key was never written).
std::optional<QualityChoice> parseQuality(std::string_view text);

// Watches the frame work after the start of a scene and steps the level down while it
// is too slow for the frame rate the game asks for. It waits out the first frames (the
// scene's loading and first uploads), then judges windows of frames; it only steps
// down, and stops judging after a few windows so that a busy moment later in play does
// not change the look under the player.
class AutoQuality {
public:
    explicit AutoQuality(QualityLevel start = QualityLevel::High) : level_(start) {}
    // One frame's work; `targetRate` is the frames per second asked for (0: none, taken
    // as 60). Returns true when the level stepped down with this frame.
    bool add(double workSeconds, int targetRate);
    // A new scene: judge its first seconds too, from the level reached so far (a light
    // menu says nothing of a busy level).
    void rejudge() {
        skipped_ = inWindow_ = windows_ = 0;
        workSum_ = 0;
    }
    QualityLevel level() const { return level_; }
    bool settled() const { return windows_ >= kMaxWindows || level_ == QualityLevel::Low; }
    // Why the last step was taken, for the log.
    const std::string& reason() const { return reason_; }

    static constexpr int kSkipFrames = 10;
    static constexpr int kWindowFrames = 30;
    static constexpr int kMaxWindows = 6;

private:
    QualityLevel level_;
    int skipped_ = 0, inWindow_ = 0, windows_ = 0;
    double workSum_ = 0;
    std::string reason_;
};

}  // namespace sj
