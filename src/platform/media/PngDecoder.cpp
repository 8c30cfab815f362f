// PNG pictures through libspng, with the size limits set before anything is decoded.
#include <spng.h>

#include <algorithm>
#include <memory>

#include "platform/media/ImageDecoding.h"

namespace sj::detail {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Lets unique_ptr release the decoder context on every early return.
struct ContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};

// Code 0 is success. Returning true on failure lets calls be chained with ||, which stops at the
// first failing step and keeps that step's message.
bool failed(int code, const char* step, std::string& error) {
    if (code == 0) return false;
    error = std::string("damaged or unsupported PNG (") + step + "): " + spng_strerror(code);
    return true;
}

}  // namespace

bool isPng(std::span<const std::uint8_t> bytes) {
    // The length is checked first because std::equal reads as many bytes as the signature has.
    return bytes.size() >= sizeof kSignature &&
           std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

// The output is written only after the whole decode has succeeded, so a refused picture leaves the
// caller's image as it was.
bool decodePng(std::span<const std::uint8_t> bytes, const ImageLimits& limits, DecodedImage& out,
               std::string& error) {
    std::unique_ptr<spng_ctx, ContextFree> ctx(spng_ctx_new(0));
    if (!ctx) {
        error = "out of memory";
        return false;
    }
    // The limits are cast to unsigned below, where -1 would turn into 4294967295 and allow nearly
    // any size.
    if (limits.maxWidth <= 0 || limits.maxHeight <= 0) {
        error = "no picture size is allowed";
        return false;
    }
    spng_ctx* c = ctx.get();
    const size_t chunkLimit = std::min<size_t>(limits.maxInputBytes, 0x7FFFFFFF);
    if (failed(spng_set_image_limits(c, static_cast<std::uint32_t>(limits.maxWidth),
                                     static_cast<std::uint32_t>(limits.maxHeight)),
               "limits", error) ||
        // Kept chunks (texts, colour profiles, inflated) may together take no more memory
        // than the file may be long, so a small compressed chunk cannot unpack into gigabytes.
        failed(spng_set_chunk_limits(c, chunkLimit, chunkLimit), "limits", error) ||
        failed(spng_set_png_buffer(c, bytes.data(), bytes.size()), "buffer", error))
        return false;

    spng_ihdr ihdr{};
    int code = spng_get_ihdr(c, &ihdr);
    // Exceeding the width or height limit gets its own message naming the limits, instead of the
    // general damaged-file one.
    if (code == SPNG_EUSER_WIDTH || code == SPNG_EUSER_HEIGHT) {
        error = "the picture is larger than " + std::to_string(limits.maxWidth) + " x " +
                std::to_string(limits.maxHeight);
        return false;
    }
    if (failed(code, "header", error)) return false;

    size_t size = 0;
    if (failed(spng_decoded_image_size(c, SPNG_FMT_RGBA8, &size), "size", error)) return false;
    // At 4 bytes a pixel, 4096 x 4096 needs 67108864 bytes, exactly the default limit, and passes.
    // The pixel buffer is allocated only after this check.
    if (size > limits.maxDecodedBytes) {
        error = std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height) + " pixels need " +
                std::to_string(size) + " bytes, more than the " +
                std::to_string(limits.maxDecodedBytes) + " allowed";
        return false;
    }
    std::vector<std::uint8_t> pixels(size);
    // The TRNS flag applies the file's transparency chunk, so a colour marked transparent there
    // gets its alpha.
    if (failed(spng_decode_image(c, pixels.data(), pixels.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS),
               "pixels", error))
        return false;
    // The casts cannot overflow, as both sizes were held to limits that are themselves ints.
    out.width = static_cast<int>(ihdr.width);
    out.height = static_cast<int>(ihdr.height);
    out.rgba = std::move(pixels);
    return true;
}

}  // namespace sj::detail
