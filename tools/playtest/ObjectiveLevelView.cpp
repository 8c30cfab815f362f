/*
 * Reads an objective level through the game's shared instances, looked up anew at each question.
 * Progress through the current level's objective list is the common thread: inside the list there
 * is an objective with targets, and at the list's length the goal is reached, even if no panel
 * shows yet. The panels alone decide finished and lost. Kills are the exception to this direct
 * reading, since they come from a counter that observe has to feed after every frame.
 */
#include "playtest/ObjectiveLevelView.h"

#include "creature/HealthManager.h"
#include "creature/Human_Controller1.h"
#include "level_play/ObjectiveHandler.h"
#include "level_play/TimeController.h"
#include "level_play/UiManager.h"
#include "platform/core/Engine.h"
#include "platform/store/Prefs.h"
#include "playtest/SceneEyes.h"

namespace sj {
namespace {

bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

// Null before the objectives start and whenever an index is out of range, which is the normal case
// once the last one is done: with three objectives, progress 0 to 2 finds one and 3 gives null.
// The pointer leads into the handler's own list, so use it at once and do not store it.
const Objective* currentObjective() {
    ObjectiveHandler* h = ObjectiveHandler::instance.get();
    if (!h || !h->Started) return nullptr;
    if (h->currentLevel < 0 || h->currentLevel >= static_cast<int>(h->AllObjectives.size())) return nullptr;
    const Level& level = h->AllObjectives[static_cast<size_t>(h->currentLevel)];
    if (h->Progress < 0 || h->Progress >= static_cast<int>(level.All.size())) return nullptr;
    return &level.All[static_cast<size_t>(h->Progress)];
}

bool aliveVictim(GameObject& o) {
    auto* h = o.GetComponent<HealthManager>();
    return h && h->IsAlive;
}

}  // namespace

bool ObjectiveLevelView::playing() const {
    Human_Controller1* c = Human_Controller1::instance.get();
    // Play stops with the last objective, the crocodile's death or an end panel, whichever comes
    // first.
    return currentObjective() && c && !c->isDead && !finished();
}

bool ObjectiveLevelView::goalReached() const {
    ObjectiveHandler* h = ObjectiveHandler::instance.get();
    if (!h || !h->Started) return false;
    if (h->currentLevel < 0 || h->currentLevel >= static_cast<int>(h->AllObjectives.size())) return false;
    // Three objectives are done at progress 3. A started level with an empty list counts as
    // reached at progress 0.
    return h->Progress >= static_cast<int>(h->AllObjectives[static_cast<size_t>(h->currentLevel)].All.size());
}

bool ObjectiveLevelView::finished() const {
    UiManager* ui = UiManager::instance.get();
    // Includes the losing panels, so a caller tells a win by finished without lost.
    return ui && (shown(ui->Success_Store) || lost());
}

bool ObjectiveLevelView::lost() const {
    UiManager* ui = UiManager::instance.get();
    return ui && (shown(ui->Fail_Store) || shown(ui->OutofTime_Panel));
}

std::string ObjectiveLevelView::lossReason() const {
    UiManager* ui = UiManager::instance.get();
    // Tested first, so running out of time is the reason given when both panels show.
    if (ui && shown(ui->OutofTime_Panel)) return "out of time";
    if (ui && shown(ui->Fail_Store)) return "died";
    return {};
}

std::vector<LevelTarget> ObjectiveLevelView::targets() const {
    std::vector<LevelTarget> out;
    const Objective* o = currentObjective();
    if (!o) return out;
    bool spawnedCopies = false;
    for (const AssociatedObject& a : o->AsociatedObjects) {
        GameObject* obj = a.AObject.get();
        if (!obj || !obj->inScene() || !obj->activeInHierarchy()) {
            // A template, or a model person laid out in the level (hidden, or eaten and
            // gone already): its copies were spawned into the scene when the objective
            // began.
            spawnedCopies = true;
            continue;
        }
        // A finish volume needs no health; anything else must be alive to count.
        if (obj->CompareTag("Finish") || aliveVictim(*obj)) out.push_back({obj, obj->transform().position()});
    }
    // One scan serves all the hidden or missing entries, so several templates do not add the same
    // copies several times.
    if (spawnedCopies) {
        GameObject* me = player();
        eyes_.forEachObject([&](GameObject& g) {
            // The player's own object must never become a target, even if it holds health.
            if (&g == me || !g.activeInHierarchy()) return;
            auto* h = g.GetComponent<HealthManager>();
            if (h && h->IsAlive && h->ItemOflevel) out.push_back({&g, g.transform().position()});
        });
    }
    return out;
}

GameObject* ObjectiveLevelView::player() const {
    // The controller's object is preferred; the handler's reference serves while no controller
    // instance exists.
    if (Human_Controller1* c = Human_Controller1::instance.get()) return &c->gameObject();
    ObjectiveHandler* h = ObjectiveHandler::instance.get();
    return h ? h->Player.get() : nullptr;
}

std::vector<ButtonWish> ObjectiveLevelView::buttonsToPress() const {
    std::vector<ButtonWish> wishes = {
        {nullptr, "ObjectiveHandler.CloseAllTutorials"},
        {nullptr, "ObjectiveHandler.CloseControlTutorial"},
        {nullptr, "UiManager.CloseInfoPanel"},
        {nullptr, "UiManager.ResumeButton"},
    };
    // A paid revive, when the balance allows it, as a player with coins would take it.
    if (Prefs::GetInt("TotalEarning") >= 100) wishes.push_back({nullptr, "UiManager.Revive"});
    return wishes;
}

std::optional<float> ObjectiveLevelView::limit() const {
    TimeController* t = TimeController::Instance.get();
    if (!t) return std::nullopt;
    // An index outside the list means no known limit, and LevelSession then falls back to its cap
    // or ten minutes. With five entries, 0 to 4 are valid.
    if (t->remainder < 0 || t->remainder >= static_cast<int>(t->timeToCompleteLevels.size())) return std::nullopt;
    return static_cast<float>(t->timeToCompleteLevels[static_cast<size_t>(t->remainder)]);
}

}  // namespace sj
