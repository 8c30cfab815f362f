/*
 * Owns the InputRouter from opened to closing, and passes it events and window sizes in between;
 * outside that span both calls do nothing.
 */
#include "platform/window/InputLayer.h"

#include "platform/window/InputRouter.h"
#include "platform/window/WindowApp.h"

namespace sj {

InputLayer::InputLayer(Engine& engine, InputState& input) : engine_(&engine), input_(&input) {}

// Defaulted here because unique_ptr needs the complete InputRouter to delete it.
InputLayer::~InputLayer() = default;

void InputLayer::opened(WindowApp& window) {
    window_ = &window;
    router_ = std::make_unique<InputRouter>(*engine_, *input_);
    // Gives the router real sizes before its first event.
    beginFrame();
}

void InputLayer::handleEvent(const SDL_Event& event) {
    if (router_) router_->handleEvent(event);
}

void InputLayer::beginFrame() {
    if (!router_ || !window_) return;
    router_->setWindowSize(
        {static_cast<float>(window_->windowWidth()), static_cast<float>(window_->windowHeight())},
        {static_cast<float>(window_->drawableWidth()), static_cast<float>(window_->drawableHeight())});
}

void InputLayer::closing() {
    router_.reset();
    window_ = nullptr;
}

}  // namespace sj
