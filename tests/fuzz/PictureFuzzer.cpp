// Decodes the input as a picture from outside, PNG or JPEG by SJ_FUZZ_FORMAT, within limits
// smaller than the game's (the same checks, faster runs). A decoded picture must be exactly
// the size it reports, and never beyond the limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/media/ImageDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sj::ImageLimits limits;
    limits.maxWidth = 1024;
    limits.maxHeight = 1024;
    limits.maxDecodedBytes = std::size_t{4} << 20;
    sj::detail::DecodedImage image;
    std::string error;
    const std::span<const std::uint8_t> bytes(data, size);
#if SJ_FUZZ_FORMAT_PNG
    const bool ok = sj::detail::decodePng(bytes, limits, image, error);
#else
    const bool ok = sj::detail::decodeJpeg(bytes, limits, image, error);
#endif
    if (ok && (image.width < 1 || image.height < 1 || image.width > limits.maxWidth ||
               image.height > limits.maxHeight ||
               image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4))
        std::abort();
    if (!ok && error.empty()) std::abort();  // every refusal says why
    return 0;
}
