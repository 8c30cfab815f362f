/*
 * Holds the table that ties a sound's name to its loop flag, peak level and render function.
 * SoundBank keeps one entry per row and addresses it by row index, so the table's size and order
 * must stay fixed while a bank lives. Lookups by name return a pointer into the same table instead
 * of a copy.
 */
#include "art/SoundCatalogue.h"

#include "art/AnimalVoices.h"
#include "art/CreatureSounds.h"
#include "art/Jingles.h"
#include "art/MusicTracks.h"
#include "art/UiSounds.h"
#include "art/WaterSounds.h"

namespace sj::synth {
namespace {
// Peaks: effects just under full scale, the movement beds and interface clicks lower so
// they sit under the action, music with room left for the effects on top.
constexpr double kEffect = 0.89;   // -1 dB
constexpr double kBed = 0.6;       // -4.4 dB
constexpr double kClick = 0.5;     // -6 dB
constexpr double kJingle = 0.8;    // -2 dB
constexpr double kMusic = 0.7;     // -3 dB
}  // namespace

// The table is built on the first call and stays unchanged, so references and pointers into it
// hold for the rest of the run. C++ runs that initialisation once even when several threads arrive
// together.
const std::vector<SoundRecipe>& SoundCatalogue::all() {
    // The name also seeds the sound's random numbers, so renaming a row changes its samples. The
    // clip table in SynthesisedClips.cpp repeats these names and has to follow.
    static const std::vector<SoundRecipe> recipes = {
        {"sfx/walk_loop", true, kBed, &CreatureSounds::walkLoop},
        {"sfx/run_loop", true, kBed, &CreatureSounds::runLoop},
        {"sfx/swim_loop", true, kBed, &CreatureSounds::swimLoop},
        {"sfx/bite", false, kEffect, &CreatureSounds::bite},
        {"sfx/attack_loop", true, kEffect, &CreatureSounds::attackLoop},
        {"sfx/eat", false, kEffect, &CreatureSounds::eat},
        {"sfx/blood", false, kEffect, &CreatureSounds::blood},
        {"sfx/hurt", false, kEffect, &CreatureSounds::hurt},
        {"sfx/death", false, kEffect, &CreatureSounds::death},
        {"sfx/scream", false, kEffect, &AnimalVoices::scream},
        {"sfx/roar", false, kEffect, &AnimalVoices::roar},
        {"sfx/roar_loop", true, kEffect, &AnimalVoices::roarLoop},
        {"sfx/animal_death", false, kEffect, &AnimalVoices::animalDeath},
        {"sfx/splash", false, kEffect, &WaterSounds::splash},
        {"sfx/coin", false, kJingle, &Jingles::coin},
        {"sfx/powerup", false, kJingle, &Jingles::powerup},
        {"ui/button", false, kClick, &UiSounds::button},
        {"ui/tick", false, kClick, &UiSounds::tick},
        {"ui/typewriter", false, kClick, &UiSounds::typewriter},
        {"ui/unlock", false, kJingle, &Jingles::unlock},
        {"ui/success", false, kJingle, &Jingles::success},
        {"ui/fail", false, kJingle, &Jingles::fail},
        {"music/menu", true, kMusic, &MusicTracks::menu},
        {"music/gameplay", true, kMusic, &MusicTracks::gameplay},
    };
    return recipes;
}

// Exact, case-sensitive match; an unknown name gives null, which SoundBank::generate turns into an
// empty sound.
const SoundRecipe* SoundCatalogue::find(std::string_view name) {
    for (const SoundRecipe& r : all())
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace sj::synth
