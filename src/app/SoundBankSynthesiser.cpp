/*
 * Adapts a sound bank to the mixer: the returned function looks a name up and wraps the bank's own
 * samples, or gives null when the bank has none.
 */
#include "app/SoundBankSynthesiser.h"

#include "art/SoundBank.h"

namespace sj {

AudioClipSamples::Synthesiser soundBankSynthesiser(const SoundBank& bank) {
    return [&bank](std::string_view name) -> std::shared_ptr<const AudioSamples> {
        const SynthSound* s = bank.find(name);
        if (!s) return nullptr;
        return AudioSamples::fromPcm16(s->samples.data(), s->samples.size(), s->channels, s->sampleRate);
    };
}

}  // namespace sj
