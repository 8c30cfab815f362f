#pragma once
// What a picture from outside (a download, a cache file) may cost before it is decoded.
// Checked against the sizes the file declares, before any pixel memory is taken.
#include <cstddef>

namespace sj {

struct ImageLimits {
    int maxWidth = 4096;
    int maxHeight = 4096;
    std::size_t maxInputBytes = std::size_t{32} << 20;    // the encoded file
    std::size_t maxDecodedBytes = std::size_t{64} << 20;  // RGBA pixels; the decoder's own
                                                          // working memory may be twice this
};

}  // namespace sj
