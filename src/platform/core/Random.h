#pragma once
// The game's one random generator. Seeded from the command line, so a headless run
// repeats exactly. Integer ranges exclude the upper bound; float ranges include it.
#include <cstdint>

namespace sj {

struct Random {
    static void InitState(std::uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0..1, both included
};

}  // namespace sj
