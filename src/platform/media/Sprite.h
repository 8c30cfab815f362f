#pragma once
// A 2D picture cut from a texture: the rectangle of the texture it covers (in pixels from
// the bottom-left), its pivot (0..1 within the rectangle) and how many pixels make one
// world unit when a sprite renderer draws it.
#include <memory>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/media/Asset.h"
#include "platform/media/Rect.h"
#include "platform/media/Texture2D.h"

namespace sj {

class Sprite : public Asset {
public:
    static constexpr const char* kKindName = "sprite";

    using Asset::Asset;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot, float pixelsPerUnit = 100.0f);

    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
};

}  // namespace sj
