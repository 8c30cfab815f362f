#pragma once
// A sound player on a scene object: one clip played (once or looped) with Play, and any
// number of one-shot sounds laid over it with PlayOneShot. Playback runs on real time, so
// sounds go on while the game is paused by time scale; AudioListener::pause holds them.
// Disabling the source stops it; enabling it plays its clip when `playOnAwake` is set.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/media/AudibleSound.h"
#include "platform/media/AudioClip.h"

namespace sj {

class AudioSource : public Component {
public:
    static void Describe(ClassBuilder<AudioSource>& c);

    std::shared_ptr<AudioClip> clip;  // giving it another clip stops the one playing
    float volume = 1;                 // 0..1
    bool loop = false;
    bool playOnAwake = true;

    // Plays `clip` from its start (restarting it if it plays); nothing without a clip.
    void Play();
    // Plays `sound` once at `volumeScale` times the volume, over whatever plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& sound, float volumeScale = 1);
    // Stops the clip and the one-shot sounds.
    void Stop();
    // True while the clip or a one-shot sound plays (also while paused by the listener).
    bool isPlaying() const;
    // Seconds into the clip played by Play; 0 when it does not play.
    float time() const;

    // What a mixer should play from this source now; empty while AudioListener::pause holds.
    std::vector<AudibleSound> audible() const;

    // Moves playback on by `seconds` of real time (the media world calls it).
    void advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        std::uint64_t id = 0;
        std::shared_ptr<AudioClip> clip;
        float position = 0;
        float scale = 1;
    };
    static std::uint64_t nextVoiceId();

    std::optional<Voice> main_;
    std::vector<Voice> oneShots_;
};

}  // namespace sj
