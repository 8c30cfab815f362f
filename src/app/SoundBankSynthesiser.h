#pragma once
// Where the window's mixer gets the game's synthesised sounds: from the sound bank, played
// as the bank keeps them (16-bit), so nothing is copied. The bank must outlive the audio
// layer the result is given to.
#include "platform/window/AudioClipSamples.h"

namespace sj {

class SoundBank;

AudioClipSamples::Synthesiser soundBankSynthesiser(const SoundBank& bank);

}  // namespace sj
