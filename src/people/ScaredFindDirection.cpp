/*
 * Links one sensing volume to one person: Awake settles who that is, and each entry by an object
 * with the player's tag is passed to that person's RunScared with the volume's own direction.
 */
#include "people/ScaredFindDirection.h"

#include "people/NpcController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace sj {

void ScaredFindDirection::Describe(ClassBuilder<ScaredFindDirection>& c) {
    c.field("m_NpcController", &ScaredFindDirection::m_NpcController)
        .field("RunDirection", &ScaredFindDirection::RunDirection)
        .field("PlayerTag", &ScaredFindDirection::PlayerTag);
}

void ScaredFindDirection::Awake() {
    // A person set by the scene wins over one found up the hierarchy.
    if (!m_NpcController) m_NpcController = GetComponentInParent<NpcController>();
}

void ScaredFindDirection::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(PlayerTag)) return;
    if (m_NpcController) m_NpcController->RunScared(RunDirection);
}

}  // namespace sj
