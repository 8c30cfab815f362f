#pragma once
// Draws a sprite as a flat picture in the scene, tinted by `color`.
#include <memory>

#include "platform/core/Color.h"
#include "platform/media/Renderer.h"
#include "platform/media/Sprite.h"

namespace sj {

class SpriteRenderer : public Renderer {
public:
    static void Describe(ClassBuilder<SpriteRenderer>& c) {
        describeRenderer(c);
        c.field("sprite", &SpriteRenderer::sprite).field("color", &SpriteRenderer::color);
    }

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();

protected:
    const char* defaultShader() const override { return "Sprites/Default"; }
};

}  // namespace sj
