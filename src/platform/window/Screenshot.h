#pragma once
// Writing what the window shows to a PNG file. GL reads pixels bottom row first; PNG files
// store the top row first, so rows are turned over on the way.
#include <cstdint>
#include <string>
#include <vector>

namespace sj {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // top row first, 3 bytes per pixel
};

// The back buffer of the current GL context (call before the swap).
RgbImage readBackBuffer(int width, int height);
// Rows given bottom first (as GL reads them) become top first.
RgbImage fromBottomUpRows(int width, int height, const std::vector<std::uint8_t>& bottomUpRgb);
// False with `error` set when the file cannot be written.
bool writePng(const std::string& path, const RgbImage& image, std::string& error);

}  // namespace sj
