#pragma once
// The game's sound output: an SDL audio device fed by the software mixer from its own
// thread. Each frame, after the engine frame, `update` hands the mixer what the audio
// model says is audible (looping movement and fight sounds, one-shot growls and splashes
// over them, music), with each sound's final volume (source volume, one-shot scale and the
// listener's global volume); while AudioListener::pause holds nothing is audible and
// every voice fades out, to resume where the model held it.
//
// Without a working sound device the game runs silent: one log line says so, and update
// does nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/media/AudibleSound.h"
#include "platform/window/AudioClipSamples.h"
#include "platform/window/AudioMixer.h"

namespace sj {

class AudioOutput {
public:
    // Opens the default output device (SDL_AUDIODRIVER chooses the driver, as always).
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool silent() const { return device_ == 0; }
    int sampleRate() const { return mixer_->settings().sampleRate; }
    // Device buffers the mixer has filled so far.
    long long buffersMixed() const;

    // Where clip samples come from; set the game's synthesiser here.
    AudioClipSamples& clips() { return clips_; }
    AudioMixer& mixer() { return *mixer_; }

    // Plays the audio model's current sounds: `audible`, or those of the running media world.
    void update(const std::vector<AudibleSound>& audible);
    void update();

private:
    static void fill(void* self, unsigned char* stream, int bytes);

    AudioClipSamples clips_;
    std::unique_ptr<AudioMixer> mixer_;
    unsigned device_ = 0;
    bool subsystem_ = false;
    std::vector<AudioVoiceRequest> requests_;
    struct Counter;
    std::unique_ptr<Counter> counter_;
};

}  // namespace sj
