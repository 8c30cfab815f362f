// Pictures from bytes: PNG and JPEG decode with the bottom row first; damaged, truncated,
// foreign or oversized pictures are refused with an error and leave the texture as it was.
#include <span>

#include "MediaTestSupport.h"
#include "TestPictures.h"
#include "platform/media/Texture2D.h"

namespace sj::test {
namespace {

class TextureDecodingTest : public MediaTest {
protected:
    TextureDecodingTest() {
        texture.SetPixel(0, 0, Color::green());
        texture.Apply();
    }
    // A texture refused a picture and kept its own 2 x 2 pixels.
    void expectUnchanged() {
        EXPECT_EQ(texture.width(), 2);
        EXPECT_EQ(texture.height(), 2);
        EXPECT_EQ(texture.version(), 1u);
        EXPECT_EQ(texture.GetPixel(0, 0), Color::green());
    }
    bool load(const std::vector<std::uint8_t>& bytes, const ImageLimits& limits = {}) {
        return texture.LoadImage(std::span(bytes.data(), bytes.size()), limits);
    }

    Texture2D texture{2, 2, "icon"};
};

// 3 x 2 RGBA: top row red, green, blue; bottom row white, black, half-transparent grey.
std::vector<std::uint8_t> rgbaPixels() {
    return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
            255, 255, 255, 255, 0, 0, 0, 255, 128, 128, 128, 128};
}

TEST_F(TextureDecodingTest, APngDecodesWithTheBottomRowFirst) {
    ASSERT_TRUE(load(makePng(3, 2, 4, rgbaPixels())));
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.version(), 2u);
    EXPECT_EQ(texture.GetPixel(0, 1), Color::red());
    EXPECT_EQ(texture.GetPixel(2, 1), (Color{0, 0, 1, 1}));
    EXPECT_EQ(texture.GetPixel(0, 0), Color::white());
    EXPECT_NEAR(texture.GetPixel(2, 0).a, 128 / 255.0f, 1e-6f);

    // RGB and grey pictures come out opaque.
    ASSERT_TRUE(load(makePng(2, 1, 3, {10, 20, 30, 40, 50, 60})));
    EXPECT_EQ(texture.pixels(), (std::vector<std::uint8_t>{10, 20, 30, 255, 40, 50, 60, 255}));
    ASSERT_TRUE(load(makePng(1, 2, 1, {200, 100})));
    EXPECT_EQ(texture.pixels(), (std::vector<std::uint8_t>{100, 100, 100, 255, 200, 200, 200, 255}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(TextureDecodingTest, AJpegDecodesWithTheBottomRowFirst) {
    ASSERT_TRUE(load(redOverBlueJpeg()));
    EXPECT_EQ(texture.width(), 16);
    EXPECT_EQ(texture.height(), 16);
    const Color top = texture.GetPixel(4, 12), bottom = texture.GetPixel(4, 3);
    EXPECT_GT(top.r, 0.9f);
    EXPECT_LT(top.b, 0.1f);
    EXPECT_GT(bottom.b, 0.9f);
    EXPECT_LT(bottom.r, 0.1f);
    EXPECT_FLOAT_EQ(top.a, 1);
}

TEST_F(TextureDecodingTest, DamagedOrForeignPicturesAreRefused) {
    const std::vector<std::uint8_t> png = makePng(3, 2, 4, rgbaPixels());
    const std::vector<std::uint8_t>& jpeg = redOverBlueJpeg();
    auto cut = [](const std::vector<std::uint8_t>& v, size_t n) {
        return std::vector<std::uint8_t>(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n));
    };
    std::vector<std::uint8_t> flipped = png;
    flipped[png.size() - 20] ^= 0x40;  // inside the pixel data: its checksum no longer fits
    std::vector<std::uint8_t> badMarker = jpeg;
    badMarker[3] = 0x01;  // no marker after the start of image
    const std::string text = "<html>404</html>";

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {{"empty", {}},
                 {"a web page", {text.begin(), text.end()}},
                 {"a PNG signature only", cut(png, 8)},
                 {"a PNG cut in its pixels", cut(png, png.size() - 30)},
                 {"a PNG with a flipped bit", flipped},
                 {"a JPEG cut before its end", cut(jpeg, jpeg.size() - 6)},
                 {"a JPEG cut in its tables", cut(jpeg, jpeg.size() / 2)},
                 {"a JPEG with a broken marker", badMarker}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        EXPECT_FALSE(load(c.bytes));
        expectUnchanged();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("LoadImage of icon refused"), std::string::npos) << errors[0];
    }
}

TEST_F(TextureDecodingTest, OversizedPicturesAreRefusedFromTheirDeclaredSize) {
    // Headers that promise 100000 x 100000 pixels over a few bytes of data.
    errors.clear();
    EXPECT_FALSE(load(makePng(1, 1, 4, {1, 2, 3, 4}, 100000, 100000)));
    expectUnchanged();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("larger than 4096 x 4096"), std::string::npos) << errors[0];

    std::vector<std::uint8_t> jpeg = redOverBlueJpeg();
    for (size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // the frame header: height, then width
            jpeg[i + 5] = jpeg[i + 7] = 0xEA;
            jpeg[i + 6] = jpeg[i + 8] = 0x60;
        }
    errors.clear();
    EXPECT_FALSE(load(jpeg));
    expectUnchanged();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("declares 60000 x 60000"), std::string::npos) << errors[0];

    // Each limit on its own, just over and just within.
    const auto png = makePng(20, 10, 4, std::vector<std::uint8_t>(20 * 10 * 4, 7));
    struct Case {
        ImageLimits limits;
        bool accepted;
    } cases[] = {{{19, 4096, 1 << 20, 1 << 20}, false}, {{20, 10, 1 << 20, 1 << 20}, true},
                 {{4096, 9, 1 << 20, 1 << 20}, false},  {{4096, 4096, 1 << 20, 799}, false},
                 {{4096, 4096, 1 << 20, 800}, true},    {{4096, 4096, png.size() - 1, 1 << 20}, false},
                 {{4096, 4096, png.size(), 1 << 20}, true}};
    for (const Case& c : cases) {
        Texture2D t(1, 1);
        SCOPED_TRACE(testing::Message() << c.limits.maxWidth << " " << c.limits.maxHeight << " "
                                        << c.limits.maxInputBytes << " " << c.limits.maxDecodedBytes);
        EXPECT_EQ(t.LoadImage(std::span(png.data(), png.size()), c.limits), c.accepted);
        EXPECT_EQ(t.width(), c.accepted ? 20 : 1);
    }
}

}  // namespace
}  // namespace sj::test
