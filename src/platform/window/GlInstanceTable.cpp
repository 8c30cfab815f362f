/*
 * Collects a frame's object records as floats on the CPU and sends them to a texture in one go.
 * The order per frame is clear(), add() for each object, then upload(); the number add() returns
 * is where a shader starts reading that record. The texture only ever grows and is kept between
 * frames.
 */
#include "platform/window/GlInstanceTable.h"

#include <algorithm>
#include <cstring>

#include "platform/window/GlHeaders.h"

namespace sj {

GlInstanceTable::~GlInstanceTable() {
    if (texture_) glDeleteTextures(1, &texture_);
}

int GlInstanceTable::add(const float* model, const std::array<float, 9>& normal, const float colour[4],
                         const std::vector<std::array<float, 16>>& parts, int texels) {
    const int first = texelCount();
    // A request too small for the parts is raised to fit: 2 parts need 8 + 4 * 2 = 16 texels.
    texels = std::max(texels, kPlainTexels + 4 * static_cast<int>(parts.size()));
    texels_.resize(texels_.size() + static_cast<size_t>(texels) * 4, 0.0f);
    // Taken after the resize, which may move the storage.
    float* r = &texels_[static_cast<size_t>(first) * 4];
    std::memcpy(r, model, 16 * sizeof(float));
    // Each normal matrix column takes a whole texel with its fourth float left at 0: column 1 goes
    // from normal[3..5] to r[20..22].
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 3; ++k) r[16 + c * 4 + k] = normal[static_cast<size_t>(c * 3 + k)];
    std::memcpy(r + 28, colour, 4 * sizeof(float));
    for (size_t p = 0; p < parts.size(); ++p) std::memcpy(r + 32 + p * 16, parts[p].data(), 16 * sizeof(float));
    return first;
}

bool GlInstanceTable::upload() {
    const int count = texelCount();
    // Rounds up, so 1025 texels need 2 rows; an empty table still gets one.
    const int rows = std::max(1, (count + kWidth - 1) / kWidth);
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (rows > maxSize) return false;
    // Whole rows: the tail of the last one is padding.
    texels_.resize(static_cast<size_t>(rows) * kWidth * 4, 0.0f);
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Read texel by texel, never filtered (float textures need not filter in GLES 3).
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    if (rows > rows_) {
        // Grows in powers of two so that a few more people next frame do not remake it.
        int grown = std::max(1, rows_);
        while (grown < rows) grown *= 2;
        rows_ = std::min(grown, static_cast<int>(maxSize));
        // Only reserves storage; the rows in use are filled just below.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kWidth, rows_, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, rows, GL_RGBA, GL_FLOAT, texels_.data());
    // Drops the padding again, so texelCount() stays true and a later add() continues right after
    // the last record.
    texels_.resize(static_cast<size_t>(count) * 4);
    return true;
}

}  // namespace sj
