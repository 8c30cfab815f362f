/*
 * Reacts to the crocodile's touch according to the tag on this object; with neither tag nothing
 * happens. No touch is remembered in a field: a coin is spent by being switched off.
 */
#include "people/stop.h"

#include "level_play/UiManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/packages/PathMover.h"
#include "platform/physics/Collider.h"

namespace sj {

void stop::Describe(ClassBuilder<stop>& c) { c.field("amount", &stop::amount); }

void stop::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (CompareTag("Boats")) {
        Log::Info("Boats");
        if (auto* mover = GetComponent<PathMover>()) mover->Stop();
    }
    if (CompareTag("coin")) {
        Log::Info("coin");
        UiManager* hud = UiManager::instance.get();
        if (hud && hud->Coins) {
            // The burst shows where the coin's first child marks it, else on the coin.
            const Transform& at = transform().childCount() > 0 ? *transform().GetChild(0) : transform();
            Instantiate(*hud->Coins, at.position(), at.rotation());
        }
        // Payment does not depend on the burst, but needs both the bar and the currency object;
        // the coin disappears either way.
        if (hud && hud->Currencybar && hud->currency) hud->AddCoins(amount);
        // Comes last, after the burst has been placed from the coin's transform and the amount has
        // been paid.
        gameObject().SetActive(false);
    }
}

}  // namespace sj
