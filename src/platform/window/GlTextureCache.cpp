/*
 * Keeps a GL texture for each picture, keyed by its address and checked with a weak pointer and a
 * version, so get() uploads only new or changed ones. Null and empty pictures share a single white
 * texel made on demand. get() and white() return a name and may change the current 2D binding
 * while uploading, so callers have to bind the result themselves. The GL context must be current
 * throughout.
 */
#include "platform/window/GlTextureCache.h"

#include "platform/media/Texture2D.h"
#include "platform/window/GlHeaders.h"
#include "platform/window/MipChain.h"

namespace sj {

GlTextureCache::~GlTextureCache() {
    for (auto& [key, e] : entries_)
        if (e.id) glDeleteTextures(1, &e.id);
    if (white_) glDeleteTextures(1, &white_);
}

unsigned GlTextureCache::white() {
    if (!white_) {
        const unsigned char px[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        // There is just one level here, and GL's default minifying filter expects mipmaps; without
        // this the texture would be incomplete and would not sample as white.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

unsigned GlTextureCache::get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return white();
    auto it = entries_.find(texture.get());
    // A new picture may sit at the address of a dead one. Its lock gives null, so the stale
    // texture is deleted and a fresh entry made.
    if (it != entries_.end() && it->second.texture.lock() != texture) {
        if (it->second.id) glDeleteTextures(1, &it->second.id);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry e;
        e.texture = texture;
        // One past the real version, so the comparison below fails and the first upload happens.
        e.version = texture->version() + 1;
        glGenTextures(1, &e.id);
        it = entries_.emplace(texture.get(), e).first;
    }
    Entry& e = it->second;
    if (e.version != texture->version()) {
        e.version = texture->version();
        glBindTexture(GL_TEXTURE_2D, e.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Texture rows run bottom-up, as GL expects.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels().data());
        // The smaller levels from our own halving, not glGenerateMipmap (see MipChain.h).
        const std::vector<MipLevel> levels = MipChain::below(texture->pixels().data(), texture->width(), texture->height());
        // Level 0 is the full picture, so levels[0] becomes level 1.
        for (size_t i = 0; i < levels.size(); ++i)
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, levels[i].width, levels[i].height, 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, levels[i].rgba.data());
        // Tells GL where the chain ends: with 3 smaller levels the last is level 3, and with none
        // it is 0. Otherwise GL would expect levels down to 1 by 1 and treat a shorter chain as
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    return e.id;
}

// Frees the textures of pictures that no longer exist. Entries hold only weak pointers, so the
// cache never keeps a picture alive.
void GlTextureCache::prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sj
