/*
 * Tells the bot how a kill-target level stands by looking up the running GameManager_Quarv at each
 * question, and keeps no level state of its own. Panels drive the answers: the success panel means
 * both goal reached and finished, while an open briefing or pause panel means play is not on.
 * Where the controller's header is absent from the build, a second set of definitions with empty
 * answers compiles instead, so callers need no conditional code.
 */
#include "playtest/KillTargetLevelView.h"

#include "creature/HealthManager.h"
#include "creature/Human_Controller1.h"
#include "platform/core/Engine.h"
#include "playtest/SceneEyes.h"

#if __has_include("level_play/GameManager_Quarv.h")
#include "level_play/GameManager_Quarv.h"
#define SJ_KILL_TARGET_FLOW 1
#else
#define SJ_KILL_TARGET_FLOW 0
#endif

namespace sj {

#if SJ_KILL_TARGET_FLOW

namespace {

// False for an unset reference as well as for a hidden panel, including one hidden through its
// parent.
bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

}  // namespace

bool KillTargetLevelView::available() { return true; }

// Searches the object tree it is given rather than the running instance, so no level has to be in
// play; the first controller found decides.
int KillTargetLevelView::levelCount(const ObjectTree& scene) {
    for (const auto& o : scene.objects)
        if (auto* gm = o->GetComponent<GameManager_Quarv>()) return static_cast<int>(gm->levels.size());
    return 0;
}

bool KillTargetLevelView::playing() const {
    GameManager_Quarv* gm = GameManager_Quarv::instance.get();
    return gm && !shown(gm->objectivePanel) && !shown(gm->pausePanel) && !finished() && player();
}

bool KillTargetLevelView::goalReached() const { return finished(); }

bool KillTargetLevelView::finished() const {
    GameManager_Quarv* gm = GameManager_Quarv::instance.get();
    return gm && shown(gm->successPanel);
}

std::vector<LevelTarget> KillTargetLevelView::targets() const {
    std::vector<LevelTarget> out;
    eyes_.forEachObject([&](GameObject& g) {
        if (!g.activeInHierarchy() || !g.CompareTag("peoplekill")) return;
        auto* h = g.GetComponent<HealthManager>();
        // Someone without a health component stays a target; only a holder known to be dead is
        // left out.
        if (h && !h->IsAlive) return;
        out.push_back({&g, g.transform().position()});
    });
    return out;
}

GameObject* KillTargetLevelView::player() const {
    // The crocodile's controller moves the animal itself, which may sit below the entry
    // of the animal list (beside its camera rig).
    if (Human_Controller1* c = Human_Controller1::instance.get())
        if (c->gameObject().activeInHierarchy()) return &c->gameObject();
    GameManager_Quarv* gm = GameManager_Quarv::instance.get();
    if (gm)
        for (const Ref<GameObject>& animal : gm->Animals)
            if (shown(animal)) {
                // The controller may sit on a child of the animal. If there is none, the animal
                // itself stands in, and later entries of the list are not tried.
                auto* c = animal->GetComponentInChildren<Human_Controller1>();
                return c ? &c->gameObject() : animal.get();
            }
    return nullptr;
}

std::vector<ButtonWish> KillTargetLevelView::buttonsToPress() const {
    GameManager_Quarv* gm = GameManager_Quarv::instance.get();
    if (!gm) return {};
    // Any button of the briefing panel starts the level; the pause panel's resume goes on.
    return {{gm->objectivePanel, ""}, {gm->pausePanel, "GameManager_Quarv.ResumeBtn"}};
}

int KillTargetLevelView::kills() const {
    GameManager_Quarv* gm = GameManager_Quarv::instance.get();
    // The game keeps this count itself, so this view needs no per-frame observing.
    return gm ? gm->totalKills : 0;
}

#else

bool KillTargetLevelView::available() { return false; }
int KillTargetLevelView::levelCount(const ObjectTree&) { return 0; }
bool KillTargetLevelView::playing() const { return false; }
bool KillTargetLevelView::goalReached() const { return false; }
bool KillTargetLevelView::finished() const { return false; }
std::vector<LevelTarget> KillTargetLevelView::targets() const { return {}; }
GameObject* KillTargetLevelView::player() const { return nullptr; }
std::vector<ButtonWish> KillTargetLevelView::buttonsToPress() const { return {}; }
int KillTargetLevelView::kills() const { return 0; }

#endif

}  // namespace sj
