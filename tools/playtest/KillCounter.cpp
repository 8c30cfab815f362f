/*
 * Each call first settles the holders already known, counting the dead and dropping the removed,
 * then takes in living ones not yet tracked, so a holder must be observed alive once before its
 * death can count.
 */
#include "playtest/KillCounter.h"

#include "creature/HealthManager.h"
#include "playtest/SceneEyes.h"

namespace sj {

void KillCounter::observe(const SceneEyes& eyes) {
    std::vector<Ref<HealthManager>> still;
    for (const Ref<HealthManager>& h : alive_) {
        HealthManager* p = h.get();
        if (!p) continue;  // removed while alive: not a kill
        if (!p->IsAlive) {
            ++kills_;
            continue;
        }
        still.push_back(h);
    }
    alive_.swap(still);
    // Rebuilt from the survivors, so that a new object at a removed one's address is not taken for
    // known.
    tracked_.clear();
    for (const Ref<HealthManager>& h : alive_) tracked_.insert(h.get());
    eyes.forEachObject([this](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        auto* h = o.GetComponent<HealthManager>();
        if (h && h->IsAlive && tracked_.insert(h).second) alive_.push_back(Ref<HealthManager>(h));
    });
}

}  // namespace sj
