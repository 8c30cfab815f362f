// The texture levels made on the CPU: sizes halve down to 1x1 and each texel is the
// rounded mean of the block it covers, also along edges one texel wide.
#include <gtest/gtest.h>

#include "platform/window/MipChain.h"

namespace sj {
namespace {

std::vector<std::uint8_t> grey(const std::vector<int>& values) {
    std::vector<std::uint8_t> rgba;
    for (int v : values)
        for (int c = 0; c < 4; ++c) rgba.push_back(static_cast<std::uint8_t>(c == 3 ? 255 : v));
    return rgba;
}

TEST(MipChain, HalvesToOneTexelWithTheMeanOfEachBlock) {
    const struct {
        int width, height;
        std::vector<int> texels;
        int halfWidth, halfHeight;
        std::vector<int> half;
    } cases[] = {
        {2, 2, {0, 10, 20, 31}, 1, 1, {15}},                     // 61 / 4 = 15.25
        {2, 2, {0, 1, 1, 0}, 1, 1, {1}},                         // 0.5 rounds up
        {4, 2, {0, 4, 100, 200, 8, 12, 100, 200}, 2, 1, {6, 150}},
        {1, 4, {10, 20, 30, 41}, 1, 2, {15, 36}},                // a column: pairs
        {4, 1, {255, 255, 0, 1}, 2, 1, {255, 1}},                // a row: pairs
        {3, 3, {1, 3, 99, 5, 7, 99, 99, 99, 99}, 1, 1, {4}},     // the odd row and column left out
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> source = grey(c.texels);
        const MipLevel half = MipChain::halve(source.data(), c.width, c.height);
        EXPECT_EQ(half.width, c.halfWidth) << c.width << "x" << c.height;
        EXPECT_EQ(half.height, c.halfHeight) << c.width << "x" << c.height;
        EXPECT_EQ(half.rgba, grey(c.half)) << c.width << "x" << c.height;
    }
}

TEST(MipChain, LevelsRunDownToOneByOne) {
    const std::vector<std::uint8_t> source(static_cast<size_t>(16) * 4 * 4, 200);
    const std::vector<MipLevel> levels = MipChain::below(source.data(), 16, 4);
    const int sizes[][2] = {{8, 2}, {4, 1}, {2, 1}, {1, 1}};
    ASSERT_EQ(levels.size(), std::size(sizes));
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i].width, sizes[i][0]) << i;
        EXPECT_EQ(levels[i].height, sizes[i][1]) << i;
        EXPECT_EQ(levels[i].rgba, std::vector<std::uint8_t>(static_cast<size_t>(sizes[i][0]) * sizes[i][1] * 4, 200)) << i;
    }
    EXPECT_TRUE(MipChain::below(source.data(), 1, 1).empty());
    EXPECT_TRUE(MipChain::below(nullptr, 4, 4).empty());
}

}  // namespace
}  // namespace sj
