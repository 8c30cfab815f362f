/*
 * Runs an endless coroutine from OnEnable that hides the first child for half a second after every
 * six seconds of showing it.
 */
#include "ads/SwapIcon.h"

#include "ads/VelmoraAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sj {

void SwapIcon::Describe(ClassBuilder<SwapIcon>& c) { c.field("sceneIndex", &SwapIcon::sceneIndex); }

GameObject* SwapIcon::firstChild() const {
    const auto& children = transform().children();
    return children.empty() ? nullptr : &children.front()->gameObject();
}

void SwapIcon::OnEnable() { StartCoroutine("SwapCycle", swapCycle()); }

void SwapIcon::OnDestroy() {
    if (GameObject* child = firstChild()) child->SetActive(false);
}

Routine SwapIcon::swapCycle() {
    for (;;) {
        // Counted from enabling, the child goes at 6 s, returns at 6.5 s, goes at 12.5 s and
        // returns at 13 s.
        co_await WaitForSeconds{6};
        if (GameObject* child = firstChild()) child->SetActive(false);
        co_await WaitForSeconds{0.5f};
        // Looked up again after the wait, since the children may have changed meanwhile.
        if (GameObject* child = firstChild()) child->SetActive(true);
    }
}

}  // namespace sj
