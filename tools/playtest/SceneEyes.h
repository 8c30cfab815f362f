#pragma once
// What a player sees of the scene, read without touching it: the objects in it, the
// buttons on screen and what they are for, and where on screen a button lies.
#include <functional>
#include <optional>
#include <string_view>

#include "platform/core/Vector2.h"

namespace sj {

class Engine;
class GameObject;
class UiEventSystem;

class SceneEyes {
public:
    SceneEyes(Engine& engine, UiEventSystem& ui) : engine_(engine), ui_(ui) {}

    // Every object of the scene, parents before children, in the scene's own order.
    void forEachObject(const std::function<void(GameObject&)>& visit) const;
    // A shown, interactable button at or under `within` (the whole scene when null) whose
    // click is bound to `call` ("Class.Operation"; empty: any), with `argument` when given.
    GameObject* shownButton(GameObject* within, std::string_view call,
                            std::optional<long long> argument = std::nullopt) const;
    // The centre of a shown UI element on screen, or none.
    std::optional<Vector2> screenCentre(GameObject& element) const;

    Engine& engine() const { return engine_; }

private:
    Engine& engine_;
    UiEventSystem& ui_;
};

}  // namespace sj
