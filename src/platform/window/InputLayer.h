#pragma once
// The controls as a window layer: SDL events into the input service (InputRouter), and the
// window's sizes handed on before every engine frame so the UI is laid out and hit-tested
// at the window's real pixel size. SDL's game controllers are opened while the window is
// open (SDL is shut down with it).
//
//     InputLayer controls(engine, input);
//     window.addLayer(&controls);
#include <memory>

#include "platform/window/WindowLayer.h"

namespace sj {

class Engine;
class InputRouter;
class InputState;

class InputLayer : public WindowLayer {
public:
    InputLayer(Engine& engine, InputState& input);
    ~InputLayer() override;

    void opened(WindowApp& window) override;
    void handleEvent(const SDL_Event& event) override;
    void beginFrame() override;
    void closing() override;

    // Present while the window is open.
    InputRouter* router() { return router_.get(); }

private:
    Engine* engine_;
    InputState* input_;
    WindowApp* window_ = nullptr;
    std::unique_ptr<InputRouter> router_;
};

}  // namespace sj
