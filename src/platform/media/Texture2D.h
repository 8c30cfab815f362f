#pragma once
// A picture: RGBA pixels of 8 bits each, rows from the bottom of the picture up (pixel
// (0, 0) is the bottom-left one, as the common engine and GL count them). Made in code,
// read from a PNG or JPEG file, or decoded from downloaded bytes with LoadImage.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/media/Asset.h"
#include "platform/media/ImageLimits.h"

namespace sj {

class Texture2D : public Asset {
public:
    static constexpr const char* kKindName = "texture";

    explicit Texture2D(std::string assetName = {});
    // A blank (transparent black) picture of that size.
    Texture2D(int width, int height, std::string assetName = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Coordinates outside the picture are clamped to its edge; an empty picture reads clear.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& c);
    // Replaces size and pixels at once with `rgba` (width * height * 4 bytes, rows bottom
    // up, as pixels() gives them); false, changing nothing, when the sizes do not agree.
    bool SetPixelData(int width, int height, std::vector<std::uint8_t> rgba);
    // Marks changes made with SetPixel, so drawing code uploads the picture again.
    void Apply() { ++version_; }
    // Bumped whenever the pixels change.
    unsigned version() const { return version_; }

    // Replaces size and pixels with the decoded PNG or JPEG picture. A picture that breaks
    // the limits, is damaged or truncated, or is of another format is refused: an error
    // line is logged, false returned and the texture keeps what it had.
    bool LoadImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits = {});

    std::string recipe;  // how drawing code generates it, for procedural textures

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    unsigned version_ = 0;
};

}  // namespace sj
