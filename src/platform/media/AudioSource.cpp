/*
 * Tracks playback as voices and produces no sound itself: Play and PlayOneShot create them,
 * advance moves them on and drops finished ones, and audible lists the rest with their gain. The
 * main voice holds its own clip pointer and counts as playing only while that equals the public
 * `clip` field.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/media/AudioListener.h"
#include "platform/media/MediaWorld.h"

namespace sj {

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
    c.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop);
}

// One counter for all sources, starting at 1. A restarted clip gets a new id, which tells it apart
// from continued playback.
std::uint64_t AudioSource::nextVoiceId() {
    static std::uint64_t next = 0;
    return ++next;
}

void AudioSource::OnEnable() {
    MediaWorld::enlist(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    MediaWorld::delist(this);
}

void AudioSource::Play() {
    if (!clip) {
        main_.reset();
        return;
    }
    main_ = Voice{nextVoiceId(), clip, 0, 1};
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& sound, float volumeScale) {
    if (!sound) {
        Log::Error("PlayOneShot on " + gameObject().path() + " was given no clip");
        return;
    }
    oneShots_.push_back(Voice{nextVoiceId(), sound, 0, std::max(0.0f, volumeScale)});
}

void AudioSource::Stop() {
    main_.reset();
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    return (main_ && main_->clip == clip) || !oneShots_.empty();
}

float AudioSource::time() const { return main_ && main_->clip == clip ? main_->position : 0.0f; }

void AudioSource::advance(float seconds) {
    // Assigning `clip` runs no code, so the old voice is dropped here; the queries already ignore
    // it.
    if (main_ && main_->clip != clip) main_.reset();
    if (main_) {
        const float length = main_->clip->length;
        main_->position += seconds;
        if (main_->position >= length) {
            // Wrapping keeps the excess: 0.35 s plus 0.1 s in a 0.4 s clip gives 0.05 s. A clip of
            // zero length ends even when looping, which keeps fmod from a zero divisor.
            if (loop && length > 0)
                main_->position = std::fmod(main_->position, length);
            else
                main_.reset();
        }
    }
    for (Voice& v : oneShots_) v.position += seconds;
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [](const Voice& v) { return v.position >= v.clip->length; }),
                    oneShots_.end());
}

std::vector<AudibleSound> AudioSource::audible() const {
    std::vector<AudibleSound> out;
    if (AudioListener::pause) return out;
    // Each volume is clamped to 0..1 first, but a one-shot's scale has no upper limit.
    const float gain = Mathf::Clamp01(volume) * Mathf::Clamp01(AudioListener::volume);
    if (main_ && main_->clip == clip) out.push_back({main_->id, main_->clip, main_->position, gain, loop});
    for (const Voice& v : oneShots_) out.push_back({v.id, v.clip, v.position, gain * v.scale, false});
    return out;
}

}  // namespace sj
