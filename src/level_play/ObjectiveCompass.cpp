#include "level_play/ObjectiveCompass.h"

#include <cmath>

#include "creature/HealthManager.h"
#include "level_play/ObjectiveHandler.h"
#include "level_play/TriggerEvents.h"
#include "platform/core/Engine.h"
#include "platform/core/TimeState.h"

namespace sj {

void ObjectiveCompass::Describe(ClassBuilder<ObjectiveCompass>& c) {
    c.field("LeftArrow", &ObjectiveCompass::LeftArrow)
        .field("RightArrow", &ObjectiveCompass::RightArrow)
        .field("aheadAngle", &ObjectiveCompass::aheadAngle);
}

std::optional<Vector3> ObjectiveCompass::NearestTarget(const Vector3& from) {
    Engine* engine = Engine::currentOrNull();
    if (!engine) return std::nullopt;
    std::optional<Vector3> best;
    float bestDistance = 0;
    auto consider = [&](const Vector3& p) {
        const float d = Vector3::Distance(Vector3{p.x, 0, p.z}, Vector3{from.x, 0, from.z});
        if (!best || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    };
    // Only the current objective's targets are shown and alive: later ones wait hidden,
    // earlier ones are eaten. A finish volume that was reached keeps its player.
    for (GameObject* root : engine->roots()) {
        for (HealthManager* h : root->GetComponentsInChildren<HealthManager>())
            if (h->ItemOflevel && h->IsAlive) consider(h->transform().position());
        for (TriggerEvents* f : root->GetComponentsInChildren<TriggerEvents>())
            if (f->gameObject().CompareTag("Finish") && !f->Player) consider(f->transform().position());
    }
    return best;
}

float ObjectiveCompass::TurnTowards(const Vector3& from, const Vector3& forward, const Vector3& to) {
    const float dx = to.x - from.x, dz = to.z - from.z;
    // Seen from above with z ahead and x to the right: atan2 of the cross and dot products.
    const float cross = forward.z * dx - forward.x * dz;
    const float dot = forward.x * dx + forward.z * dz;
    return std::atan2(cross, dot) * 57.2957795f;
}

void ObjectiveCompass::Update() {
    ObjectiveHandler* level = ObjectiveHandler::instance.get();
    GameObject* player = level ? level->Player.get() : nullptr;
    // A stopped game (pause, time up, the end panels) shows its panel, not the way on.
    if (!level || !level->Started || level->fading || !player || !player->activeInHierarchy() ||
        Time::timeScale() == 0) {
        show(false, false);
        return;
    }
    const Vector3 at = player->transform().position();
    const std::optional<Vector3> target = NearestTarget(at);
    if (!target) {
        show(false, false);
        return;
    }
    const float turn = TurnTowards(at, player->transform().forward(), *target);
    if (std::fabs(turn) <= aheadAngle) {
        show(false, false);
    } else {
        show(turn < 0, turn > 0);
    }
}

void ObjectiveCompass::show(bool left, bool right) {
    if (LeftArrow && LeftArrow->activeSelf() != left) LeftArrow->SetActive(left);
    if (RightArrow && RightArrow->activeSelf() != right) RightArrow->SetActive(right);
}

}  // namespace sj
