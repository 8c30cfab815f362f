/*
 * Draws every number from one Mersenne Twister that starts from a fixed seed, so the same calls in
 * the same order give the same numbers.
 */
#include "platform/core/Random.h"

#include <random>

namespace sj {
namespace {

std::mt19937& generator() {
    static std::mt19937 g(12345u);
    return g;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Multiply-shift instead of a library distribution: the same numbers on every system.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scales a 32-bit draw to the span: with span 6, a draw of 2147483648 gives 3.
    std::uint64_t r = (static_cast<std::uint64_t>(generator()()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

float Random::value() { return static_cast<float>(generator()() / 4294967295.0); }

}  // namespace sj
