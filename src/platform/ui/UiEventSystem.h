#pragma once
// The UI service of a running engine: the screen size the UI is laid out for, the hit test
// of presses against the elements, the delivery of pointer events, and the commands of the
// immediate-mode GUI pass.
//
// A press goes to the topmost element under the pointer (the last one drawn) that is
// active, enabled and catches presses. Every enabled component of that object gets
// OnPointerDown; OnPointerUp later goes to the components of the same object, wherever
// the pointer is released. The nearest enabled control (Selectable) at or above the hit
// element takes the whole press, if it is interactable; a release over the same control,
// still interactable, is a click.
//
// The input layer feeds the pointer events at the start of each frame (see InputState);
// scripted taps wait for the start of the next frame too, so every press is handled inside
// a frame, with that frame's number.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/ui/GuiCommand.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiLayout.h"

namespace sj {

class Engine;
class GameObject;
class Selectable;

class UiEventSystem : public EngineSystem {
public:
    static constexpr Vector2 kDefaultScreenSize{1280, 720};

    explicit UiEventSystem(Engine& engine);
    ~UiEventSystem() override;
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    // The service of the running engine (the last one made that still exists), or none.
    static UiEventSystem* current();

    const Vector2& screenSize() const { return screen_; }
    void setScreenSize(const Vector2& size) { screen_ = size; }
    UiLayout layout() const { return UiLayout(screen_); }
    // Every shown element in drawing order, and where one object lies.
    std::vector<UiElement> elements() const;
    std::optional<UiElement> place(GameObject& object) const;
    // The topmost shown element under the point that catches presses, or none.
    GameObject* raycast(const Vector2& point) const;

    // Pointer events, delivered at once.
    void pointerDown(int pointerId, const Vector2& position);
    void pointerMove(int pointerId, const Vector2& position);
    void pointerUp(int pointerId, const Vector2& position);
    // The press ends without a click (a touch taken away by the system).
    void pointerCancel(int pointerId);
    bool pointerHeld(int pointerId) const { return presses_.count(pointerId) != 0; }

    // For the script runner: a press and a release at the centre of `element`, through
    // the hit test like a finger (a covering element takes it; a control that is not
    // interactable ignores it), delivered at the start of the next frame. Returns an error
    // text, without tapping, when the element is not shown on a canvas.
    std::string tap(GameObject& element);
    // The same for the object at a scene path ("Canvas/Menu/Play").
    std::string tap(std::string_view path);
    // A press and a release at a screen point, delivered at the start of the next frame;
    // what `tap` does once it has found the element's centre (recorded runs replay these).
    void tapAt(const Vector2& position);

    // The immediate-mode GUI pass of this frame.
    void addGuiCommand(GuiCommand command) { gui_.push_back(std::move(command)); }
    const std::vector<GuiCommand>& guiCommands() const { return gui_; }
    // True when a press that began and ended inside `screenRect` was released this frame.
    bool releasedWithin(const Rect& screenRect) const;

    void beginFrame() override;
    void sceneWillUnload() override { presses_.clear(); }
    void engineDestroyed() override;

private:
    struct Press {
        Ref<GameObject> pressed;
        Ref<Selectable> control;
        Vector2 pressPosition, lastPosition;
    };
    struct Release {
        long long frame;
        Vector2 pressPosition, position;
    };
    struct Queued {
        bool down;
        Vector2 position;
    };
    void finish(int pointerId, const Vector2& position, bool canClick);
    long long frameNumber() const;

    Engine* engine_;
    Vector2 screen_ = kDefaultScreenSize;
    std::map<int, Press> presses_;
    std::vector<Release> releases_;
    std::vector<Queued> taps_;
    std::vector<GuiCommand> gui_;
};

}  // namespace sj
