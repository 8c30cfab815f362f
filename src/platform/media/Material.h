#pragma once
// How a surface looks: a shader by name ("Standard", "Sprites/Default", "Skybox/Procedural"),
// a tint and a main picture. A renderer draws with materials; the skins of the animals are
// main textures swapped on one of their materials.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/media/Asset.h"
#include "platform/media/Texture2D.h"

namespace sj {

class Material : public Asset {
public:
    static constexpr const char* kKindName = "material";

    using Asset::Asset;
    // A copy of another material; it belongs to no renderer until one makes it its own.
    Material(const Material& other)
        : Asset(other), shader(other.shader), color(other.color), mainTexture(other.mainTexture) {}
    Material& operator=(const Material&) = delete;

    std::string shader = "Standard";
    Color color = Color::white();
    std::shared_ptr<Texture2D> mainTexture;

private:
    friend class Renderer;
    std::uint64_t instanceOwner_ = 0;  // the renderer this copy was made for, 0 for a shared one
};

}  // namespace sj
