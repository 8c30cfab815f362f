#pragma once
// A part of the windowed program that hooks into the window's frame: the heads-up display
// and menus (drawn with ImGui), the controls (SDL events into the input service) and the
// sound output. The window calls every layer, in the order they were added:
//   opened      once, when the window, its GL context and the ImGui context exist
//               (load fonts here); a layer added later is told at once
//   handleEvent every SDL event, after ImGui has seen it, before the frame runs
//   beginFrame  after the events of a frame, before the engine's frame
//   drawUi      inside the ImGui frame, after the 3D scene is drawn
//   closing     before the window, GL and ImGui go away
union SDL_Event;

namespace sj {

class WindowApp;

class WindowLayer {
public:
    virtual ~WindowLayer() = default;
    virtual void opened(WindowApp&) {}
    virtual void handleEvent(const SDL_Event&) {}
    virtual void beginFrame() {}
    virtual void drawUi() {}
    virtual void closing() {}
};

}  // namespace sj
