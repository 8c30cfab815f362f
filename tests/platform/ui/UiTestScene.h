#pragma once
// Builds small UI trees in code for the UI and input tests.
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiEventSystem.h"

namespace sj::test {

inline GameObject* makeCanvas(Engine& engine, const std::string& name = "Canvas") {
    GameObject* obj = engine.createObject(name);
    obj->AddComponent<Canvas>();
    return obj;
}

// An element pinned at `position` (anchored position) of its parent's centre, `size` big.
inline GameObject* makeElement(GameObject* parent, const std::string& name, Vector2 position, Vector2 size,
                               bool withImage = true) {
    GameObject* obj = parent->engine().createObject(name, &parent->transform());
    auto* rt = obj->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->setAnchoredPosition(position);
    if (withImage) obj->AddComponent<Image>();
    return obj;
}

// The centre of an object on screen, for pressing it.
inline Vector2 centreOf(UiEventSystem& ui, GameObject* obj) { return ui.place(*obj)->rect.center(); }

}  // namespace sj::test
