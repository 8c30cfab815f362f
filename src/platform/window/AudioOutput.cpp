#include "platform/window/AudioOutput.h"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>

#include "platform/core/Log.h"
#include "platform/media/MediaWorld.h"

namespace sj {
namespace {

// ALSA writes its own complaints to standard error when it finds no sound card (a dozen
// lines per attempt). The game says it once, in its log; these are dropped.
void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}

void quietenAlsa() {
#ifdef __EMSCRIPTEN__
    return;  // a browser's sound has no ALSA behind it (and a web build loads no libraries)
#endif
    static const bool done = [] {
        void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);  // kept open: it holds the handler
        if (!lib) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler"));
        if (set) set(&ignoreAlsa);
        return true;
    }();
    (void)done;
}

}  // namespace

struct AudioOutput::Counter {
    std::atomic<long long> buffers{0};
};

AudioOutput::AudioOutput() : counter_(std::make_unique<Counter>()) {
    quietenAlsa();
    std::string why;
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (subsystem_) {
        SDL_AudioSpec want{}, have{};
        want.freq = 48000;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = 1024;  // about 21 ms: short enough for a bite, long enough for a busy frame
        want.callback = &AudioOutput::fill;
        want.userdata = this;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (device_ != 0) {
            AudioMixer::Settings settings;
            settings.sampleRate = have.freq;
            // A device opens paused: the callback does not run before the mixer is there.
            mixer_ = std::make_unique<AudioMixer>(settings);
            SDL_PauseAudioDevice(device_, 0);
            Log::Info(std::string("Sound: ") + SDL_GetCurrentAudioDriver() + " at " + std::to_string(have.freq) +
                      " Hz");
            return;
        }
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    } else {
        why = SDL_GetError();
    }
    mixer_ = std::make_unique<AudioMixer>();
    Log::Info("Sound: no audio device (" + why + "); the game runs silent");
}

AudioOutput::~AudioOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the mixing thread
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

long long AudioOutput::buffersMixed() const { return counter_->buffers.load(); }

void AudioOutput::fill(void* self, unsigned char* stream, int bytes) {
    auto* out = static_cast<AudioOutput*>(self);
    out->mixer_->mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
    out->counter_->buffers.fetch_add(1, std::memory_order_relaxed);
}

void AudioOutput::update(const std::vector<AudibleSound>& audible) {
    if (silent()) return;
    requests_.clear();
    for (const AudibleSound& s : audible) {
        std::shared_ptr<const AudioSamples> samples = clips_.find(s.clip);
        if (!samples) continue;
        requests_.push_back({s.voice, std::move(samples), s.position, s.volume, s.loop});
    }
    mixer_->update(requests_);
}

void AudioOutput::update() {
    if (silent()) return;
    MediaWorld* media = MediaWorld::current();
    update(media ? media->audibleSounds() : std::vector<AudibleSound>{});
}

}  // namespace sj
