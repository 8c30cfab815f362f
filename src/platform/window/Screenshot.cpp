/*
 * Reads the finished frame out of the GL context and stores it as a PNG. The pixels fetched by
 * readBackBuffer go through fromBottomUpRows, which yields the tightly packed picture that
 * writePng takes.
 */
#include "platform/window/Screenshot.h"

#include <cerrno>
#include <cstring>

#include <stb_image_write.h>

#include "platform/window/GlHeaders.h"

namespace sj {

RgbImage fromBottomUpRows(int width, int height, const std::vector<std::uint8_t>& bottomUpRgb) {
    RgbImage image;
    image.width = width;
    image.height = height;
    const size_t row = static_cast<size_t>(width) * 3;
    image.rgb.resize(row * static_cast<size_t>(height));
    // With height 3, output row 0 copies input row 2. The input must hold at least width * height
    // * 3 bytes.
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.rgb[static_cast<size_t>(y) * row],
                    &bottomUpRgb[static_cast<size_t>(height - 1 - y) * row], row);
    return image;
}

RgbImage readBackBuffer(int width, int height) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<std::uint8_t> pixels(count * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // GL pads rows to 4 bytes by default: at width 5 the 15 bytes of a row would take 16 and run
    // past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
#ifdef __EMSCRIPTEN__
    // WebGL reads back RGBA only: drop the alpha of each pixel.
    std::vector<std::uint8_t> rgba(count * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (size_t i = 0; i < count; ++i) std::memcpy(&pixels[i * 3], &rgba[i * 4], 3);
#else
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
#endif
    return fromBottomUpRows(width, height, pixels);
}

bool writePng(const std::string& path, const RgbImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = "cannot write " + path + ": the picture is empty";
        return false;
    }
    // Cleared first, so that a stale code from an earlier call is not reported as the reason for
    // this failure.
    errno = 0;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 3, image.rgb.data(), image.width * 3)) {
        error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace sj
