/*
 * Turns a sound's name into a seed and steps a 64-bit state to draw from it. Each draw advances
 * the state, so adding, removing or reordering draws in a recipe changes what follows.
 */
#include "art/SynthRandom.h"

namespace sj::synth {

SynthRandom SynthRandom::forName(std::string_view name) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : name) {
        // The cast gives bytes above 127 the same hash whether char is signed or not.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return SynthRandom(h ^ 0x5eed5a4d0c0ffeeull);
}

std::uint64_t SynthRandom::next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double SynthRandom::uniform() {
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);  // 2^-53
}

int SynthRandom::rangeInt(int lo, int hi) {
    if (hi <= lo) return lo;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    return lo + static_cast<int>(next() % span);
}

}  // namespace sj::synth
