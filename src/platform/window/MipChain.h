#pragma once
// The smaller pictures a texture is sampled from at a distance, made on the CPU: each
// level is the one above it at half the size (rounded down, at least 1), each texel the
// rounded mean of the 2x2 block it covers (of the 1x2 or 2x1 block along an edge of
// size 1; an odd last row or column is left out, as halving rounds down).
//
// A software GL driver makes these with a blit whose first use compiles its own shaders:
// about 80 ms of the first frame, against well under a millisecond here for the game's
// textures.
#include <cstdint>
#include <vector>

namespace sj {

struct MipLevel {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // width * height texels of 4 bytes, rows in the source's order
};

class MipChain {
public:
    // Level 1 from `rgba` (width x height texels of 4 bytes), then each from the one before,
    // down to 1x1. Empty for a 1x1 source or one with no texels.
    static std::vector<MipLevel> below(const std::uint8_t* rgba, int width, int height);
    static MipLevel halve(const std::uint8_t* rgba, int width, int height);
};

}  // namespace sj
