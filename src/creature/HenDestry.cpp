/*
 * Three trigger components hand their own crocodile and prey tag to one shared function, which
 * enables that crocodile's Animator on a match.
 */
#include "creature/HenDestry.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"

namespace sj {

void prey::springTheCrocodile(const Ref<GameObject>& carcodile, const GameObject& entering, std::string_view preyTag) {
    if (!entering.CompareTag(preyTag)) return;
    Log::Info("shhothen");
    // The log line comes first, so matching prey is logged even with no crocodile assigned.
    if (!carcodile) return;
    if (auto* machine = carcodile->GetComponent<Animator>()) machine->SetEnabled(true);
}

void HenDestry::OnTriggerEnter(Collider& other) { prey::springTheCrocodile(carcodile, other.gameObject(), "hen"); }
void HenDestry1::OnTriggerEnter(Collider& other) { prey::springTheCrocodile(carcodile, other.gameObject(), "deer1"); }
void HenDestry2::OnTriggerEnter(Collider& other) { prey::springTheCrocodile(carcodile, other.gameObject(), "hen"); }

}  // namespace sj
