#pragma once
// Decoders for pictures that come from outside. Internal to the media library; the game
// uses Texture2D::LoadImage.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/media/ImageLimits.h"

namespace sj::detail {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top, as the files store them
};

bool isPng(std::span<const std::uint8_t> bytes);
bool isJpeg(std::span<const std::uint8_t> bytes);
// Each returns false with a reason in `error` for anything but a sound picture within limits.
bool decodePng(std::span<const std::uint8_t> bytes, const ImageLimits& limits, DecodedImage& out,
               std::string& error);
bool decodeJpeg(std::span<const std::uint8_t> bytes, const ImageLimits& limits, DecodedImage& out,
                std::string& error);

}  // namespace sj::detail
