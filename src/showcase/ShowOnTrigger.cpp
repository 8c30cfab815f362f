/*
 * Counts the matching colliders inside the trigger, showing the target on each entry and hiding it
 * when the count falls back to zero.
 */
#include "showcase/ShowOnTrigger.h"

#include "platform/physics/Collider.h"

namespace sj {

void ShowOnTrigger::Describe(ClassBuilder<ShowOnTrigger>& c) {
    c.field("target", &ShowOnTrigger::target).field("onlyTag", &ShowOnTrigger::onlyTag);
}

bool ShowOnTrigger::counts(Collider& other) const {
    return onlyTag.empty() || other.gameObject().CompareTag(onlyTag);
}

void ShowOnTrigger::OnTriggerEnter(Collider& other) {
    if (!counts(other)) return;
    ++inside;
    if (target) target->SetActive(true);
}

void ShowOnTrigger::OnTriggerExit(Collider& other) {
    // An exit at zero is ignored, so the count cannot go negative.
    if (!counts(other) || inside == 0) return;
    if (--inside == 0 && target) target->SetActive(false);
}

}  // namespace sj
