/*
 * Builds sprites from a texture, a rectangle and a pivot.
 */
#include "platform/media/Sprite.h"

namespace sj {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit) {
    // Read the name before the texture is moved away below.
    auto sprite = std::make_shared<Sprite>(texture ? texture->name : std::string());
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // Zero or negative falls back to 100.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return sprite;
}

}  // namespace sj
