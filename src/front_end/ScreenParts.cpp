/*
 * Gives menu code two ways to reach an object, by child index or by scene path, without each
 * caller repeating the checks.
 */
#include "front_end/ScreenParts.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace sj {

void ScreenParts::showChild(GameObject* parent, int index, bool shown) {
    if (!parent || index < 0 || index >= parent->transform().childCount()) return;
    parent->transform().GetChild(index)->gameObject().SetActive(shown);
}

// Still returns null after logging, so callers must test the result before using it.
GameObject* ScreenParts::findPanel(const Component& caller, const std::string& path) {
    GameObject* panel = caller.engine().find(path);
    if (!panel) Log::Error(caller.gameObject().path() + ": no panel at path '" + path + "'");
    return panel;
}

}  // namespace sj
