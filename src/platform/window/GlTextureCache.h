#pragma once
// Pictures on the GPU: uploaded with mipmaps on first use and again when the texture's
// version changes. A plain white picture stands in for materials without one.
#include <memory>
#include <unordered_map>

namespace sj {

class Texture2D;

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL name of the texture, or of the white one for null or empty pictures.
    unsigned get(const std::shared_ptr<Texture2D>& texture);
    unsigned white();
    void prune();

private:
    struct Entry {
        std::weak_ptr<Texture2D> texture;
        unsigned version = 0;
        unsigned id = 0;
    };
    std::unordered_map<const Texture2D*, Entry> entries_;
    unsigned white_ = 0;
};

}  // namespace sj
