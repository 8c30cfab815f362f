// JPEG pictures through libjpeg-turbo. The declared size is checked against the limits
// after the header and before the pixels; a warning from the decoder (a truncated file,
// corrupt data it papered over) refuses the picture as damaged.
#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/media/ImageDecoding.h"

namespace sj::detail {
namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool warned;
};

[[noreturn]] void onFatal(j_common_ptr cinfo) {
    auto* em = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, em->message);
    std::longjmp(em->jump, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;  // trace output
    auto* em = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (!em->warned) (*cinfo->err->format_message)(cinfo, em->message);
    em->warned = true;
    ++cinfo->err->num_warnings;
}

void silent(j_common_ptr) {}

enum class Outcome { Done, Fatal, TooLarge };

// Holds no object of its own, so that the jump back from the error handler skips nothing
// that needs cleaning up; everything lives in the caller.
Outcome runDecoder(jpeg_decompress_struct& cinfo, ErrorManager& em,
                   std::span<const std::uint8_t> bytes, const ImageLimits& limits,
                   DecodedImage& out) {
    if (setjmp(em.jump)) return Outcome::Fatal;
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = static_cast<long>(limits.maxDecodedBytes * 2);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width == 0 || cinfo.image_height == 0 ||
        cinfo.image_width > static_cast<JDIMENSION>(limits.maxWidth) ||
        cinfo.image_height > static_cast<JDIMENSION>(limits.maxHeight) ||
        size_t{cinfo.image_width} * cinfo.image_height * 4 > limits.maxDecodedBytes)
        return Outcome::TooLarge;
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    const size_t rowBytes = size_t{cinfo.output_width} * 4;
    out.rgba.assign(rowBytes * cinfo.output_height, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = &out.rgba[size_t{cinfo.output_scanline} * rowBytes];
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    out.width = static_cast<int>(cinfo.output_width);
    out.height = static_cast<int>(cinfo.output_height);
    return Outcome::Done;
}

}  // namespace

bool isJpeg(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool decodeJpeg(std::span<const std::uint8_t> bytes, const ImageLimits& limits, DecodedImage& out,
                std::string& error) {
    jpeg_decompress_struct cinfo{};
    ErrorManager em{};
    cinfo.err = jpeg_std_error(&em.pub);
    em.pub.error_exit = onFatal;
    em.pub.emit_message = onMessage;
    em.pub.output_message = silent;

    DecodedImage image;
    Outcome outcome = runDecoder(cinfo, em, bytes, limits, image);
    const unsigned width = cinfo.image_width, height = cinfo.image_height;
    jpeg_destroy_decompress(&cinfo);

    switch (outcome) {
        case Outcome::Fatal:
            error = std::string("damaged or unsupported JPEG: ") + em.message;
            return false;
        case Outcome::TooLarge:
            error = "the picture declares " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels, more than " + std::to_string(limits.maxWidth) + " x " +
                    std::to_string(limits.maxHeight) + " or " +
                    std::to_string(limits.maxDecodedBytes) + " bytes";
            return false;
        case Outcome::Done:
            break;
    }
    if (em.warned) {
        error = std::string("damaged JPEG: ") + em.message;
        return false;
    }
    out = std::move(image);
    return true;
}

}  // namespace sj::detail
