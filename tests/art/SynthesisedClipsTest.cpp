/*
 * Registers the synthesised clips in an asset library and compares each one with the sound of the
 * same name in the bank.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "art/SoundBank.h"
#include "art/SynthesisedClips.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/AudioClip.h"

namespace sj {
namespace {

// The clips scenes name must match the bank: same names, lengths and channel counts.
TEST(SynthesisedClips, EverySoundOfTheBankIsAClipOfItsTrueLength) {
    AssetLibrary assets;
    registerSynthesisedClips(assets);
    // Equal counts, together with finding every bank name below, rule out extra clips.
    EXPECT_EQ(assets.all<AudioClip>().size(), SoundBank::names().size());
    SoundBank bank;
    for (const std::string& name : SoundBank::names()) {
        auto clip = assets.find<AudioClip>(name);
        ASSERT_TRUE(clip) << name;
        const SynthSound* sound = bank.find(name);
        ASSERT_TRUE(sound);
        // The slack is one frame at 44100 Hz plus a little for rounding.
        EXPECT_NEAR(clip->length, sound->lengthSeconds(), 1.0 / 44100 + 1e-6) << name;
        EXPECT_EQ(clip->channels, sound->channels) << name;
        EXPECT_EQ(clip->recipe, name);
    }
}

}  // namespace
}  // namespace sj
