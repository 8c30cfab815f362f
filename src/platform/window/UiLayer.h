#pragma once
// The UI as a window layer: loads the game's fonts when the window opens, and in every
// frame draws the running UI (UiCanvasDrawer) on ImGui's background draw list - over the
// 3D scene, under any ImGui window. Sprites that the asset library holds as pictures are
// drawn from their textures; the others are drawn shapes. The window's map of the frame,
// when the scene has one, goes into the map's panel.
//
//     UiLayer hud;
//     window.addLayer(&hud);
#include <memory>

#include "platform/window/UiCanvasDrawer.h"
#include "platform/window/UiFonts.h"
#include "platform/window/WindowLayer.h"

namespace sj {

class GlTextureCache;

class UiLayer : public WindowLayer {
public:
    UiLayer();
    ~UiLayer() override;

    void opened(WindowApp& window) override;
    void drawUi() override;
    void closing() override;

    const UiDrawStats& lastStats() const { return stats_; }

private:
    UiFonts fonts_;
    UiCanvasDrawer drawer_;
    std::unique_ptr<GlTextureCache> textures_;
    UiDrawStats stats_;
    WindowApp* window_ = nullptr;
};

}  // namespace sj
