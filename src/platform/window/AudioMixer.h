#pragma once
// The game's software mixer: plays what the audio model says is audible (MediaWorld's list
// of AudibleSound, with samples found for each clip) into a stereo float stream.
//
// The model is the authority; the mixer follows it frame by frame:
//   - a voice the model lists for the first time starts at the model's position (a sound
//     resumed part-way, after the listener's pause, fades in over `rampSeconds`);
//   - a listed voice takes the model's volume and loop flag; its level glides to a new
//     volume over `rampSeconds`, so moving a slider does not click; when its position has
//     drifted from the model's by more than `resyncSeconds` it jumps to the model's;
//   - a voice the model no longer lists (stopped, its source disabled, the listener
//     paused) fades out over `rampSeconds` and is dropped;
//   - a voice that plays once and reaches its end is silent from then on, also while the
//     model, a frame behind, still lists it.
// Samples may be floats or 16-bit. Mono clips go equally to both speakers; clips at another
// rate are resampled (linear).
// The sum passes a soft limiter that leaves levels up to 0.9 untouched and keeps louder
// sums below 1, so several loud sounds at once round off instead of crackling.
//
// update() runs on the game's thread and mix() on the audio device's; both take a lock
// for a short time (the lists are small).
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/window/AudioSamples.h"

namespace sj {

struct AudioVoiceRequest {
    std::uint64_t voice = 0;
    std::shared_ptr<const AudioSamples> samples;
    double position = 0;  // seconds
    float volume = 1;
    bool loop = false;
};

class AudioMixer {
public:
    struct Settings {
        int sampleRate = 48000;
        float rampSeconds = 0.008f;
        float resyncSeconds = 0.15f;
    };

    AudioMixer() : AudioMixer(Settings{}) {}
    explicit AudioMixer(Settings settings);

    const Settings& settings() const { return settings_; }

    // The sounds audible now (a voice without samples is skipped).
    void update(const std::vector<AudioVoiceRequest>& sounds);
    // Writes `frames` stereo frames (interleaved left, right) over `out`.
    void mix(float* out, int frames);

    // Voices still sounding or fading, and the position of one (seconds; negative if none).
    std::size_t voiceCount() const;
    double voicePosition(std::uint64_t voice) const;

    static float softClip(float x);

private:
    struct Voice {
        std::uint64_t id = 0;
        std::shared_ptr<const AudioSamples> samples;
        double position = 0;  // source frames
        float gain = 0, target = 0;
        bool loop = false;
        bool listed = true;
        bool finished = false;
    };
    void mixVoice(Voice& v, float* out, int frames) const;
    template <typename SampleAt>
    void mixFrames(Voice& v, float* out, int frames, SampleAt sampleAt) const;

    Settings settings_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
};

}  // namespace sj
