/*
 * Registers a clip for each row of a table holding names, lengths and channel counts, without
 * rendering a sample. The figures are typed in here and not read from the recipes, so a recipe
 * whose length changes needs its row changed as well. Clip name and recipe are the same string.
 */
#include "art/SynthesisedClips.h"

#include <string_view>

#include "platform/media/AssetLibrary.h"
#include "platform/media/AudioClip.h"

namespace sj {
namespace {

struct ClipShape {
    std::string_view name;
    float seconds;
    int channels;
};

// Lengths of the sound bank's recipes; a test holds them to the generated sounds.
constexpr ClipShape kClips[] = {
    {"sfx/walk_loop", 1.2f, 1},     {"sfx/run_loop", 0.72f, 1},     {"sfx/swim_loop", 2.4f, 1},
    {"sfx/bite", 0.9f, 1},          {"sfx/attack_loop", 1.6f, 1},   {"sfx/eat", 1.4f, 1},
    {"sfx/blood", 0.7f, 1},         {"sfx/hurt", 0.55f, 1},         {"sfx/death", 2.3f, 1},
    {"sfx/scream", 1.4f, 1},        {"sfx/roar", 1.6f, 1},          {"sfx/roar_loop", 2.4f, 1},
    {"sfx/animal_death", 1.4f, 1},  {"sfx/splash", 1.0f, 1},        {"sfx/coin", 0.5f, 1},
    {"sfx/powerup", 0.65f, 1},      {"ui/button", 0.08f, 1},        {"ui/tick", 0.09f, 1},
    {"ui/typewriter", 0.045f, 1},   {"ui/unlock", 1.2f, 1},         {"ui/success", 2.3f, 1},
    {"ui/fail", 2.0f, 1},           {"music/menu", 19.2f, 2},       {"music/gameplay", 16.0f, 2},
};

}  // namespace

void registerSynthesisedClips(AssetLibrary& assets) {
    for (const ClipShape& c : kClips) {
        auto clip = std::make_shared<AudioClip>(std::string(c.name));
        clip->length = c.seconds;
        clip->channels = c.channels;
        // Equal to kSampleRate, the rate SoundBank puts on its sounds; a length of 0.72 s thus
        // stands for 31752 frames.
        clip->frequency = 44100;
        clip->recipe = std::string(c.name);
        assets.add(clip);
    }
}

}  // namespace sj
