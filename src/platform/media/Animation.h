#pragma once
// Clip animation of a model (the crocodile, people, animals): named clips played or
// cross-faded by name. CrossFade fades the new clip in from no weight to full over the
// fade time (0.3 s unless told) and the other clips of its layer out at the same rate.
// Requests take effect at once and the clips advance once per frame (after Update), so
// when several arrive in one frame or physics step the last one is the clip that shows,
// and asking for the same clip in every step does not hold its fade back.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/media/AnimationState.h"
#include "platform/media/ClipWeight.h"

namespace sj {

class Animation : public Component {
public:
    static void Describe(ClassBuilder<Animation>& c);

    std::string clip;               // the clip played when the component is enabled
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Once;  // for clips whose own mode is Default
    std::vector<AnimationState> clips;

    // Plays the clip at full weight at once and stops the others of its layer. A clip that
    // already plays is not rewound. Unknown names log an error (once per name) and return false.
    bool Play();
    bool Play(std::string_view name);
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // The state of a clip by name (`animation["walk"].speed = 2`). For an unknown name it
    // logs an error once and hands out a spare state that belongs to no clip.
    AnimationState& operator[](std::string_view name);
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    // Adds a clip, or changes the length and wrap mode of the one of that name.
    void AddClip(std::string name, float length, WrapMode mode = WrapMode::Default);
    int GetClipCount() const { return static_cast<int>(clips.size()); }

    // For drawing: the clip last asked for while it plays (else the heaviest playing one,
    // else empty), and every playing clip with its weight and time within the clip.
    std::string currentClip() const;
    std::vector<ClipWeight> clipWeights() const;

    // Moves every playing clip on by `seconds` of game time (the media world calls it).
    void advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    AnimationState* findOrReport(std::string_view name);
    WrapMode effectiveMode(const AnimationState& s) const;
    static void stopState(AnimationState& s);
    void playByName(const std::string& name) { Play(name); }
    void crossFadeByName(const std::string& name) { CrossFade(name); }
    void stopAll() { Stop(); }

    std::set<std::string, std::less<>> reported_;
    AnimationState spare_;
    int lastRequested_ = -1;
};

}  // namespace sj
