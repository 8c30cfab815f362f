/*
 * Keeps a list of named clips and works out which of them play, how far along they are and how
 * much weight each has. Play and CrossFade change the requested clip and the others of its layer
 * at once, while advance later moves times and weights and ends clips that have faded out or run
 * to their end. Clips of different layers can therefore play side by side. The component is
 * enlisted with MediaWorld while enabled, and drawing reads the result through currentClip and
 * clipWeights.
 */
#include "platform/media/Animation.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/MediaWorld.h"

namespace sj {
namespace {
// Frame times are floats; a fade that has run its length within this is complete.
constexpr float kFadeSlack = 1e-5f;
}  // namespace

void Animation::Describe(ClassBuilder<Animation>& c) {
    c.field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .field("wrapMode", &Animation::wrapMode)
        .field("clips", &Animation::clips)
        .op("Play", &Animation::playByName)
        .op("CrossFade", &Animation::crossFadeByName)
        .op("Stop", &Animation::stopAll);
}

void Animation::OnEnable() {
    MediaWorld::enlist(this);
    // OnDisable leaves the states alone, so a clip that was playing then is still enabled here and
    // goes on from its old time instead of being restarted.
    if (playAutomatically && !clip.empty() && !isPlaying()) Play(clip);
}

void Animation::OnDisable() { MediaWorld::delist(this); }

AnimationState* Animation::state(std::string_view name) {
    for (auto& s : clips)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    for (const auto& s : clips)
        if (s.name == name) return &s;
    return nullptr;
}

AnimationState* Animation::findOrReport(std::string_view name) {
    if (AnimationState* s = state(name)) return s;
    if (reported_.insert(std::string(name)).second)
        Log::Error("Animation on " + gameObject().path() + ": no clip named '" + std::string(name) + "'");
    return nullptr;
}

AnimationState& Animation::operator[](std::string_view name) {
    if (AnimationState* s = findOrReport(name)) return *s;
    // The spare is reset on each failed lookup, so values written to it do not carry over to the
    // next unknown name.
    spare_ = AnimationState{};
    spare_.name = std::string(name);
    return spare_;
}

void Animation::AddClip(std::string name, float length, WrapMode mode) {
    if (AnimationState* s = state(name)) {
        s->length = length;
        s->wrapMode = mode;
        return;
    }
    AnimationState s;
    s.name = std::move(name);
    s.length = length;
    s.wrapMode = mode;
    // Growing the list can move its elements, so pointers and references obtained earlier from
    // state or operator[] may dangle after a new clip is added.
    clips.push_back(std::move(s));
}

void Animation::stopState(AnimationState& s) {
    s.enabled = false;
    s.weight = 0;
    s.time = 0;
    s.fading_ = false;
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(std::string_view name) {
    AnimationState* s = findOrReport(name);
    if (!s) return false;
    for (auto& o : clips)
        if (&o != s && o.layer == s->layer) stopState(o);
    // A clip that is still fading out counts as enabled, so it returns to full weight from its
    // present time rather than from the start.
    if (!s->enabled) s->time = 0;
    s->enabled = true;
    s->weight = 1;
    s->fading_ = false;
    // Kept as an index because a pointer would not survive the list growing.
    lastRequested_ = static_cast<int>(s - clips.data());
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    // Also keeps the division by fadeLength below away from zero.
    if (fadeLength <= 0) return Play(name);
    AnimationState* s = findOrReport(name);
    if (!s) return false;
    if (!s->enabled) {
        s->enabled = true;
        s->time = 0;
        s->weight = 0;
    }
    // Fades run at a fixed rate (full weight over the fade length), so a request repeated
    // in every step, or undone and made again within a step, does not slow the fade.
    auto fade = [fadeLength](AnimationState& st, float to) {
        st.fadeTo_ = to;
        st.fadeRate_ = 1 / fadeLength;
        st.fading_ = st.weight != to;
    };
    // With a fade length of 0.3 s, a clip caught at weight 0.4 needs 0.6 * 0.3 = 0.18 s to reach
    // full. One already at full weight starts no fade.
    fade(*s, 1);
    for (auto& o : clips) {
        if (&o == s || o.layer != s->layer || !o.enabled) continue;
        // A clip that never gained weight (asked for earlier in this same step) goes at once.
        if (o.weight <= 0)
            stopState(o);
        else
            fade(o, 0);
    }
    lastRequested_ = static_cast<int>(s - clips.data());
    return true;
}

void Animation::Stop() {
    for (auto& s : clips) stopState(s);
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = state(name)) stopState(*s);
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = state(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    for (const auto& s : clips)
        if (s.enabled) return true;
    return false;
}

WrapMode Animation::effectiveMode(const AnimationState& s) const {
    WrapMode m = s.wrapMode == WrapMode::Default ? wrapMode : s.wrapMode;
    return m == WrapMode::Default ? WrapMode::Once : m;
}

void Animation::advance(float seconds) {
    for (auto& s : clips) {
        if (!s.enabled) continue;
        s.time += seconds * s.speed;
        if (s.fading_) {
            const float step = s.fadeRate_ * seconds;
            // Three steps of 0.1 s should complete a 0.3 s fade, but rounding can leave a tiny
            // remainder; the slack lets the third step finish. Setting the exact target also
            // prevents overshoot.
            if (std::fabs(s.fadeTo_ - s.weight) <= step + kFadeSlack) {
                s.weight = s.fadeTo_;
                s.fading_ = false;
            } else {
                s.weight += s.fadeTo_ > s.weight ? step : -step;
            }
            // A finished fade-out frees the clip and resets it, so the end-of-clip check below has
            // nothing left to do for it.
            if (!s.fading_ && s.weight <= 0) {
                stopState(s);
                continue;
            }
        }
        // The test below zero covers negative speeds. In other modes the clip stays enabled and
        // its time runs on past the length; clipWeights maps it back into the clip.
        if (effectiveMode(s) == WrapMode::Once && (s.time >= s.length || s.time < 0)) stopState(s);
    }
}

std::string Animation::currentClip() const {
    if (lastRequested_ >= 0 && lastRequested_ < static_cast<int>(clips.size()) &&
        clips[static_cast<size_t>(lastRequested_)].enabled)
        return clips[static_cast<size_t>(lastRequested_)].name;
    const AnimationState* best = nullptr;
    // The strict comparison gives equal weights to the clip that stands earlier in the list.
    for (const auto& s : clips)
        if (s.enabled && (!best || s.weight > best->weight)) best = &s;
    return best ? best->name : std::string();
}

std::vector<ClipWeight> Animation::clipWeights() const {
    std::vector<ClipWeight> out;
    for (const auto& s : clips)
        if (s.enabled) out.push_back({s.name, wrappedClipTime(s.time, s.length, effectiveMode(s)), s.weight});
    return out;
}

}  // namespace sj
