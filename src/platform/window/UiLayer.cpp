/*
 * Ties the UI's drawing to the life of a window. opened() readies the fonts, a texture cache and a
 * callback through which the drawer looks pictures up by name; drawUi() builds a fresh painter for
 * the frame and passes it, the pointers and the map to the drawer; closing() takes the callback
 * and the cache away again.
 */
#include "platform/window/UiLayer.h"

#include <imgui.h>

#include <cstdint>

#include "platform/input/InputState.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/Sprite.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/GlTextureCache.h"
#include "platform/window/UiPainter.h"
#include "platform/window/WindowApp.h"

namespace sj {

UiLayer::UiLayer() : drawer_(fonts_) {}
UiLayer::~UiLayer() = default;

void UiLayer::opened(WindowApp& window) {
    window_ = &window;
    fonts_.load();  // into this window's ImGui context, before its first frame
    textures_ = std::make_unique<GlTextureCache>();
    // The callback captures `this` and reads textures_, so closing() clears it before the cache
    // goes. Returning false leaves `out` untouched.
    drawer_.setSpriteTextures([this](const std::string& name, UiTexture& out) {
        AssetLibrary* library = AssetLibrary::current();
        std::shared_ptr<Sprite> sprite = library ? library->find<Sprite>(name) : nullptr;
        if (!sprite || !sprite->texture || sprite->texture->width() <= 0 || sprite->texture->height() <= 0 || !textures_)
            return false;
        const float w = static_cast<float>(sprite->texture->width()), h = static_cast<float>(sprite->texture->height());
        out.id = reinterpret_cast<void*>(static_cast<std::uintptr_t>(textures_->get(sprite->texture)));
        // The sprite's pixels become fractions of the texture: x 64 and width 32 in a texture 256
        // wide give 0.25 and 0.125. An empty rect selects the whole texture.
        out.uv = sprite->rect.width > 0 && sprite->rect.height > 0
                     ? Rect{sprite->rect.x / w, sprite->rect.y / h, sprite->rect.width / w, sprite->rect.height / h}
                     : Rect{0, 0, 1, 1};
        return true;
    });
}

void UiLayer::drawUi() {
    UiEventSystem* ui = UiEventSystem::current();
    if (!ui) return;
    const ImGuiIO& io = ImGui::GetIO();
    // The UI is drawn at the window's pixel size even without the controls layer (which
    // also tells it before each frame, for hit tests).
    const Vector2 pixels{io.DisplaySize.x * io.DisplayFramebufferScale.x, io.DisplaySize.y * io.DisplayFramebufferScale.y};
    // A zero size, as a minimised window can report, keeps the UI's last size.
    if (pixels.x > 0 && pixels.y > 0) ui->setScreenSize(pixels);
    UiPainter painter(*ImGui::GetBackgroundDrawList(), ui->screenSize(),
                      {io.DisplayFramebufferScale.x, io.DisplayFramebufferScale.y});
    const std::vector<UiPointer> pointers = UiCanvasDrawer::pointersFrom(InputState::current());
    drawer_.setMinimap(window_ ? window_->minimap() : nullptr);
    stats_ = drawer_.draw(*ui, painter, pointers);
    drawer_.setMinimap(nullptr);
}

void UiLayer::closing() {
    drawer_.setSpriteTextures({});
    window_ = nullptr;
    textures_.reset();  // GL names go while the context is still there
}

}  // namespace sj
