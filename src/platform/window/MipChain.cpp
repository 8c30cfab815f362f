/*
 * Builds a texture's smaller levels on the CPU by halving the picture again and again until it is
 * 1x1. MipChain::below feeds each finished level back into halve.
 */
#include "platform/window/MipChain.h"

#include <algorithm>

namespace sj {

MipLevel MipChain::halve(const std::uint8_t* rgba, int width, int height) {
    MipLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    // Along an edge of one texel the block is that texel twice.
    const int dx = width > 1 ? 1 : 0, dy = height > 1 ? 1 : 0;
    for (int y = 0; y < out.height; ++y) {
        const int y0 = y * (dy + 1);
        const std::uint8_t* row0 = rgba + static_cast<size_t>(y0) * width * 4;
        const std::uint8_t* row1 = rgba + static_cast<size_t>(y0 + dy) * width * 4;
        std::uint8_t* dst = &out.rgba[static_cast<size_t>(y) * out.width * 4];
        for (int x = 0; x < out.width; ++x) {
            const int x0 = x * (dx + 1) * 4, x1 = x0 + dx * 4;
            for (int c = 0; c < 4; ++c) {
                const int sum = row0[x0 + c] + row0[x1 + c] + row1[x0 + c] + row1[x1 + c];
                // Adding 2 before the division rounds to the nearest: 10, 10, 11 and 11 sum to 42,
                // and 44 / 4 gives 11.
                dst[x * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return out;
}

std::vector<MipLevel> MipChain::below(const std::uint8_t* rgba, int width, int height) {
    std::vector<MipLevel> levels;
    if (!rgba || width <= 0 || height <= 0) return levels;
    while (width > 1 || height > 1) {
        levels.push_back(halve(rgba, width, height));
        // Taken again after each push, because the source of the next level is the vector just
        // stored. halve has finished reading it before push_back can move the levels.
        rgba = levels.back().rgba.data();
        width = levels.back().width;
        height = levels.back().height;
    }
    return levels;
}

}  // namespace sj
