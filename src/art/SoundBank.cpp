#include "art/SoundBank.h"

#include <cmath>

#include "art/ArtThreads.h"
#include "art/OnePoleFilter.h"
#include "art/SoundCatalogue.h"
#include "art/SynthMath.h"

namespace sj {
namespace {

std::int16_t toPcm(double v) {
    double s = std::floor(v * 32767.0 + 0.5);
    if (s > 32767.0) s = 32767.0;
    if (s < -32767.0) s = -32767.0;
    return static_cast<std::int16_t>(s);
}

SynthSound render(const synth::SoundRecipe& recipe) {
    synth::SynthRandom random = synth::SynthRandom::forName(recipe.name);
    synth::AudioBuffer buffer = recipe.make(random);
    // No sound may carry a DC offset: it thumps when the sound starts and stops and eats
    // headroom. A loop is filtered round its seam; a one-shot gets a last tiny fade, since
    // the filter's tail may not land on zero by itself.
    for (int c = 0; c < buffer.channels(); ++c) {
        synth::OnePoleFilter dcBlock(synth::OnePoleMode::HighPass, 20.0);
        auto filter = [&dcBlock](double x) { return dcBlock.process(x); };
        if (recipe.loop)
            buffer.processLooped(c, filter);
        else
            buffer.process(c, filter);
    }
    if (!recipe.loop) buffer.fadeOut(0.003);
    buffer.normalise(recipe.peak);
    SynthSound sound;
    sound.name = std::string(recipe.name);
    sound.sampleRate = synth::kSampleRate;
    sound.channels = buffer.channels();
    sound.loop = recipe.loop;
    sound.peakLevel = recipe.peak;
    sound.samples.reserve(buffer.data().size());
    for (double v : buffer.data()) sound.samples.push_back(toPcm(v));
    return sound;
}

}  // namespace

SoundBank::SoundBank() : entries_(new Entry[synth::SoundCatalogue::all().size()]) {}

SoundBank::~SoundBank() = default;

const std::vector<std::string>& SoundBank::names() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (const auto& r : synth::SoundCatalogue::all()) out.emplace_back(r.name);
        return out;
    }();
    return list;
}

SynthSound SoundBank::generate(std::string_view name) {
    const synth::SoundRecipe* recipe = synth::SoundCatalogue::find(name);
    return recipe ? render(*recipe) : SynthSound{};
}

const SynthSound* SoundBank::make(std::size_t index) const {
    Entry& e = entries_[index];
    std::call_once(e.once, [&] {
        e.sound = std::make_unique<SynthSound>(render(synth::SoundCatalogue::all()[index]));
        e.ready.store(true, std::memory_order_release);
    });
    return e.sound.get();
}

const SynthSound* SoundBank::find(std::string_view name) const {
    const auto& recipes = synth::SoundCatalogue::all();
    for (std::size_t i = 0; i < recipes.size(); ++i)
        if (recipes[i].name == name) return make(i);
    return nullptr;
}

void SoundBank::generateAll(int threads) const {
    const std::size_t count = synth::SoundCatalogue::all().size();
    // From the end of the list, where the long music tracks are, so the longest jobs
    // start first.
    forEachOnThreads(count, [&](std::size_t k) { make(count - 1 - k); }, threads);
}

std::size_t SoundBank::generatedCount() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < synth::SoundCatalogue::all().size(); ++i)
        n += entries_[i].ready.load(std::memory_order_acquire) ? 1 : 0;
    return n;
}

}  // namespace sj
