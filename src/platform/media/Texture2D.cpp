/*
 * Fills and reads the CPU copy of a picture. Pixel access relies on pixels_ holding width_ *
 * height_ * 4 bytes, so the three are replaced together. SetPixelData and LoadImage raise version_
 * themselves, while SetPixel leaves it alone and needs a call to Apply after a batch of edits.
 */
#include "platform/media/Texture2D.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/media/ImageDecoding.h"

namespace sj {
namespace {

// Clamps first, since converting an out-of-range float to a byte is undefined, then adds half to
// round to nearest: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

Texture2D::Texture2D(std::string assetName) : Asset(std::move(assetName)) {}

Texture2D::Texture2D(int width, int height, std::string assetName)
    : Asset(std::move(assetName)), width_(std::max(0, width)), height_(std::max(0, height)) {
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Color Texture2D::GetPixel(int x, int y) const {
    // Must precede the clamps: with a width of 0 their upper bound would be -1, below the lower
    // one.
    if (width_ == 0 || height_ == 0) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    // Writes outside the picture are dropped, not moved to the edge as reads are.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

bool Texture2D::SetPixelData(int width, int height, std::vector<std::uint8_t> rgba) {
    // The signs are tested before the casts, which would turn a negative size into a huge one.
    if (width < 0 || height < 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
    return true;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
    std::string error;
    detail::DecodedImage image;
    bool ok = false;
    if (bytes.size() > limits.maxInputBytes) {
        error = "the file holds " + std::to_string(bytes.size()) + " bytes, more than the " +
                std::to_string(limits.maxInputBytes) + " allowed";
    } else if (detail::isPng(bytes)) {
        ok = detail::decodePng(bytes, limits, image, error);
    } else if (detail::isJpeg(bytes)) {
        ok = detail::decodeJpeg(bytes, limits, image, error);
    } else {
        error = "not a PNG or JPEG picture";
    }
    if (!ok) {
        Log::Error("LoadImage" + (name.empty() ? std::string() : " of " + name) + " refused: " + error);
        return false;
    }
    // The files store the top row first; the texture keeps the bottom row first.
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    pixels_.resize(image.rgba.size());
    // Copies rows in reverse: with height 3, row 0 takes file row 2.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&pixels_[static_cast<size_t>(y) * rowBytes],
                    &image.rgba[static_cast<size_t>(image.height - 1 - y) * rowBytes], rowBytes);
    width_ = image.width;
    height_ = image.height;
    ++version_;
    return true;
}

}  // namespace sj
