#include "people/AIScript_Quarv.h"

#include "level_play/GameManager_Quarv.h"
#include "people/FlightPoints.h"
#include "people/PersonPose.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/nav/NavMeshAgent.h"

namespace sj {
namespace {

constexpr float kRemoveAfterDeath = 3;

}  // namespace

void AIScript_Quarv::Describe(ClassBuilder<AIScript_Quarv>& c) {
    c.field("agent", &AIScript_Quarv::agent)
        .field("anim", &AIScript_Quarv::anim)
        .field("anims", &AIScript_Quarv::anims)
        .field("isDangerAround", &AIScript_Quarv::isDangerAround)
        .field("isDied", &AIScript_Quarv::isDied);
}

void AIScript_Quarv::Awake() {
    agent = GetComponent<NavMeshAgent>();
    anim = GetComponent<Animation>();
}

void AIScript_Quarv::Update() {
    if (!isDied) return;
    if (agent) agent->SetEnabled(false);
    // Asked again every frame; the first request is the one that removes the person.
    Destroy(&gameObject(), kRemoveAfterDeath);
}

void AIScript_Quarv::FixedUpdate() {
    if (!isDangerAround) return;
    isDangerAround = false;
    if (!CompareTag("peoplekill")) return;
    const Vector3 point = people::killTargetFlightPoint(people::drawFlightRoll());
    if (agent) agent->SetDestination(point);
    people::faceTowards(transform(), point);
    if (anim) anim->CrossFade("Run", 0.3f);
}

void AIScript_Quarv::OnDestroy() {
    // A checked reference: at the end of a scene the level controller may have gone first.
    GameManager_Quarv* level = GameManager_Quarv::instance.get();
    if (!level) return;
    level->totalKills += 1;
    level->target -= 1;
}

}  // namespace sj
