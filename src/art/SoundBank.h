#pragma once
// The game's sounds, all synthesised here at start-up: no sound files ship with the game.
// Each sound is made the first time it is asked for (or all at once with generateAll) and
// kept for the bank's life; the same name always gives the same samples, on every machine.
//
//   sj::SoundBank bank;
//   bank.generateAll();                                  // ~0.1 s on 4 cores, ~0.3 s on 1
//   const sj::SynthSound* bite = bank.find("sfx/bite");  // null for an unknown name
//
// The names (stable: scenes and audio clips refer to them), "loop" for the looping ones:
//   sfx/walk_loop, sfx/run_loop, sfx/swim_loop   the crocodile moving (loop)
//   sfx/bite                                     one bite: jaw snap and a short growl
//   sfx/attack_loop                              the crocodile fighting back (loop)
//   sfx/eat, sfx/blood                           a carried body being eaten; the blood splat
//   sfx/hurt, sfx/death                          the crocodile hurt; its death growl
//   sfx/scream                                   a person caught
//   sfx/roar, sfx/roar_loop, sfx/animal_death    fighting animals: roar, attack (loop), death
//   sfx/splash, sfx/coin, sfx/powerup            into the water; coin picked up; power-up/revive
//   ui/button, ui/tick, ui/typewriter            button tap; countdown tick; mission text key
//   ui/unlock, ui/success, ui/fail               bought/opened; level won; level failed
//   music/menu, music/gameplay                   stereo music (loop)
//
// find and generateAll may be called from any thread. Different sounds are made in
// parallel; a caller asking for a sound that is being made waits for it, so make them all
// before the audio thread starts asking.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "art/SynthSound.h"

namespace sj {

class SoundBank {
public:
    SoundBank();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Every sound name, in a fixed order.
    static const std::vector<std::string>& names();
    // Makes one sound from scratch without keeping it; an empty sound (no name, no samples)
    // for an unknown name.
    static SynthSound generate(std::string_view name);

    const SynthSound* find(std::string_view name) const;
    // Makes every sound not made yet, on up to `threads` threads (0: as many as the
    // machine has cores, at most 4). The samples do not depend on the thread count.
    void generateAll(int threads = 0) const;
    // How many sounds have been made so far.
    std::size_t generatedCount() const;

private:
    struct Entry {
        std::once_flag once;
        std::unique_ptr<SynthSound> sound;
        std::atomic<bool> ready{false};
    };
    const SynthSound* make(std::size_t index) const;

    std::unique_ptr<Entry[]> entries_;  // by catalogue index
};

}  // namespace sj
