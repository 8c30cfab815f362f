/*
 * Drives the HUD's feedback once a frame through update(), mostly by comparing the scene with what
 * was remembered from the frame before: an attack beginning, a smaller kill number, a new wording,
 * a panel opened or closed. Flash, pop and announcement are timers that such a change starts and
 * the frame's delta time runs down. Panels and hidden controls are tracked in lists kept between
 * frames, and hudShown() corrects the list of controls when the level shows the HUD while a panel
 * is open.
 */
#include "level_play/UiManagerFeedback.h"

#include <algorithm>
#include <cmath>

#include "creature/Human_Controller1.h"
#include "level_play/ObjectiveHandler.h"
#include "level_play/TimeController.h"
#include "level_play/UiManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TimeState.h"
#include "platform/media/AudioSource.h"
#include "platform/packages/FollowCameraRig.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sj {
namespace {

const Color kWarning{1.0f, 0.25f, 0.2f, 1};

Text* textOn(GameObject* o) {
    if (!o) return nullptr;
    return o->GetComponentInChildren<Text>(true);
}

// The modal panels, in the order that wins when several open in the same frame.
std::vector<GameObject*> modalPanels(const UiManager& ui) {
    std::vector<GameObject*> out;
    // Later entries win: modals() appends newly shown panels in this order and keeps the last, so
    // a success panel opening together with the pause panel is the one that stays.
    for (const Ref<GameObject>* r : {&ui.RevivePanel, &ui.InsufficientPanel, &ui.infoPanel, &ui.PausePannel,
                                     &ui.OutofTime_Panel, &ui.Fail_Store, &ui.Success_Store})
        if (*r) out.push_back(r->get());
    return out;
}

// The HUD's controls, which must not take input under a modal panel.
std::vector<GameObject*> hudControls(const UiManager& ui) {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>* r : {&ui.Pause, &ui.PlayerControl, &ui.Allpowerups, &ui.ibutton})
        if (*r) out.push_back(r->get());
    return out;
}

bool contains(const std::vector<Ref<GameObject>>& list, const GameObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
}

std::string plural(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string UiManagerFeedback::currentObjectiveWording() {
    const ObjectiveHandler* level = ObjectiveHandler::instance.get();
    if (!level || !level->Started || level->currentLevel < 0 ||
        level->currentLevel >= static_cast<int>(level->AllObjectives.size()))
        return {};
    const auto& all = level->AllObjectives[level->currentLevel].All;
    if (level->Progress < 0 || level->Progress >= static_cast<int>(all.size())) return {};
    const Objective& o = all[level->Progress];
    if (!o.wording.empty()) return o.wording;
    const GameObject* first = nullptr;
    // The first object still present lends its tag to the whole objective, while the number is the
    // length of the list, empty slots included. A kill objective of three slots whose first is
    // gone and whose second is tagged "Animal" still reads "Eat 3 animals".
    for (const AssociatedObject& a : o.AsociatedObjects)
        if (a.AObject) {
            first = a.AObject.get();
            break;
        }
    const std::string tag = first ? first->tag : std::string();
    const size_t n = o.AsociatedObjects.size();
    if (tag == "Finish") return "Reach the finish";
    if (o.type == ObjectiveTypes::Kill) {
        if (tag == "Animal" || tag == "AnimalAI") return "Eat " + plural(n, "animal", "animals");
        return "Eat " + plural(n, "person", "people");
    }
    return "Complete the objective";
}

void UiManagerFeedback::update(UiManager& ui) {
    const float dt = Time::deltaTime();
    // Has to precede objective(), which reads the modalOpen_ set here; otherwise an announcement
    // could stay up for a frame over a panel that has just opened.
    modals(ui);
    bites(ui, dt);
    kills(ui, dt);
    objective(ui, dt);
    clock(ui);
}

void UiManagerFeedback::bites(UiManager& ui, float dt) {
    const Human_Controller1* player = Human_Controller1::instance.get();
    const bool attacking = player && player->isAttack;
    // Acts only on the frame the attack begins, so an isAttack that stays true neither shakes the
    // camera again nor restarts the flash.
    if (attacking && !wasAttacking_) {
        if (ui.Cam)
            if (auto* rig = ui.Cam->GetComponentInChildren<FollowCameraRig>(true)) rig->ShakeForBite();
        flashLeft_ = 0.2f;
    }
    wasAttacking_ = attacking;
    if (ui.hitFlash) {
        flashLeft_ = std::max(0.0f, flashLeft_ - dt);
        Color c = ui.hitFlash->color;
        // Alpha falls in a straight line from 0.45 to 0 over 0.2 seconds: with 0.1 left it is
        // 0.225.
        c.a = 0.45f * flashLeft_ / 0.2f;
        ui.hitFlash->color = c;
        ui.hitFlash->gameObject().SetActive(flashLeft_ > 0);
    }
}

void UiManagerFeedback::kills(UiManager& ui, float dt) {
    if (!ui.Kill) return;
    const std::string& now = ui.Kill->text;
    // The counter counts down: a smaller number than before is a kill.
    if (haveKillText_ && now != lastKillText_) {
        // strtol reads the leading number and gives 0 where there is none. "5" to "4" starts a
        // pop, while "4" to "6" only updates the remembered text.
        char* end = nullptr;
        const long before = std::strtol(lastKillText_.c_str(), &end, 10);
        const long after = std::strtol(now.c_str(), &end, 10);
        if (after < before) {
            GameObject* target = ui.enemybar ? ui.enemybar.get() : &ui.Kill->gameObject();
            // The rest scale is taken only when this object is not already popping; a second kill
            // in mid-pop would otherwise record the enlarged scale as normal and the counter would
            // grow for good.
            if (popLeft_ <= 0 || poppedObject_.get() != target) killRestScale_ = target->transform().localScale();
            poppedObject_ = target;
            popLeft_ = kPopSeconds;
        }
    }
    lastKillText_ = now;
    haveKillText_ = true;
    if (popLeft_ > 0 && poppedObject_) {
        popLeft_ = std::max(0.0f, popLeft_ - dt);
        const float t = 1 - popLeft_ / kPopSeconds;  // 0 .. 1
        // Half a sine wave: scale 1 at the start, 1.35 halfway, and exactly 1 on the final step so
        // no rounding remains in the scale.
        const float grow = popLeft_ > 0 ? 1 + 0.35f * std::sin(t * 3.14159265f) : 1.0f;
        poppedObject_->transform().setLocalScale(killRestScale_ * grow);
    }
}

void UiManagerFeedback::objective(UiManager& ui, float dt) {
    const std::string wording = currentObjectiveWording();
    if (ui.objectiveText) ui.objectiveText->text = wording;
    // The remembered wording starts empty, so the first objective is announced too; two in a row
    // with equal wording count as no change.
    if (wording != lastWording_) {
        if (!wording.empty()) {
            announceLeft_ = kAnnounceSeconds;
            if (Text* t = textOn(ui.objectiveAnnouncement.get())) t->text = wording;
        }
        lastWording_ = wording;
    }
    if (!ui.objectiveAnnouncement) return;
    // Announced only while play goes on - not over a panel, not while the screen fades
    // to the new objective - for a moment of game time.
    const ObjectiveHandler* level = ObjectiveHandler::instance.get();
    const bool fading = level && level->fading;
    if (!modalOpen_ && !fading) announceLeft_ = std::max(0.0f, announceLeft_ - dt);
    ui.objectiveAnnouncement->SetActive(announceLeft_ > 0 && !modalOpen_ && !fading && !wording.empty());
}

void UiManagerFeedback::clock(UiManager& ui) {
    const TimeController* timer = TimeController::Instance.get();
    if (ui.Timerbar)
        if (auto* own = ui.Timerbar->GetComponentInParent<TimeController>()) timer = own;
    if (!timer) return;
    Text* text = timer->timecounterText.get();
    // A different text object brings its own rest colour, read here before the pulse below first
    // overwrites it.
    if (text != clockText_.get()) {
        clockText_ = text;
        if (text) clockRestColor_ = text->color;
        warning_ = false;
    }
    const float left = timer->timeToCompleteLevel;
    const bool warn = !TimeController::isTimeOver && left > 0 && left <= kWarningSeconds;
    // The rest colour is written back once, on leaving the warning, for instance when time was
    // added.
    if (warn != warning_ && text && !warn) text->color = clockRestColor_;
    warning_ = warn;
    if (!warn) {
        lastTickSecond_ = -1;
        return;
    }
    if (text) {
        // Pulses with each second: full warning colour on the second, lighter between.
        const float frac = left - std::floor(left);
        Color c = kWarning;
        // As the time left falls from 8.9 to 8.1, the lift grows from 0.035 to 0.315, then drops
        // back once the next second begins.
        const float lift = 0.35f * (1 - frac);
        c.g = std::min(1.0f, c.g + lift);
        c.b = std::min(1.0f, c.b + lift);
        text->color = c;
    }
    // Rounding up gives 10 for 9.3 and 1 for 0.4, so the tick sounds when this number changes, and
    // at once on entering the warning because lastTickSecond_ was reset to -1.
    const int second = static_cast<int>(std::ceil(left));
    if (second != lastTickSecond_) {
        lastTickSecond_ = second;
        if (ui.tickClip)
            if (auto* source = ui.GetComponent<AudioSource>()) source->PlayOneShot(ui.tickClip);
    }
}

void UiManagerFeedback::hudShown(UiManager& ui) {
    if (!modalOpen_) return;
    for (GameObject* c : hudControls(ui))
        if (c->activeSelf()) {
            c->SetActive(false);
            // A control already noted must not be listed twice.
            if (!contains(hiddenForModal_, c)) hiddenForModal_.emplace_back(c);
        }
}

void UiManagerFeedback::modals(UiManager& ui) {
    const std::vector<GameObject*> panels = modalPanels(ui);
    std::vector<GameObject*> shown;
    for (GameObject* p : panels)
        if (p->activeSelf()) shown.push_back(p);
    // Forget panels that closed; a panel newly shown goes last (newest).
    std::erase_if(shownModals_, [&](const Ref<GameObject>& r) {
        return !r || std::find(shown.begin(), shown.end(), r.get()) == shown.end();
    });
    for (GameObject* p : shown)
        if (!contains(shownModals_, p)) {
            shownModals_.emplace_back(p);
            // A panel reopened by other code is no longer waiting, so it must not be brought back
            // a second time later.
            std::erase_if(suspended_, [p](const Ref<GameObject>& r) { return !r || r.get() == p; });
        }
    // One at a time: the newest stays, the others wait behind it.
    while (shownModals_.size() > 1) {
        GameObject* older = shownModals_.front().get();
        shownModals_.erase(shownModals_.begin());
        // With pause open and information newly shown, pause is hidden and waits in suspended_; it
        // returns in the same update that finds information closed, so the controls stay hidden
        // throughout.
        older->SetActive(false);
        suspended_.emplace_back(older);
    }
    // The last one closed: the one it put aside comes back, if it still has a purpose.
    while (shownModals_.empty() && !suspended_.empty()) {
        Ref<GameObject> back = suspended_.back();
        suspended_.pop_back();
        if (!back) continue;
        // A revive offer whose countdown has stopped is dropped, and the next waiting panel is
        // tried.
        if (back.get() == ui.RevivePanel.get() && !ui.r_counter) continue;
        back->SetActive(true);
        shownModals_.push_back(back);
    }
    const bool open = !shownModals_.empty();
    if (open && !modalOpen_) {
        // Only controls active at this moment are noted, so one that was already off stays off
        // when the panels close.
        for (GameObject* c : hudControls(ui))
            if (c->activeSelf()) {
                c->SetActive(false);
                hiddenForModal_.emplace_back(c);
            }
    } else if (!open && modalOpen_) {
        for (const Ref<GameObject>& c : hiddenForModal_)
            if (c) c->SetActive(true);
        hiddenForModal_.clear();
    }
    modalOpen_ = open;
    if (ui.modalDim) ui.modalDim->SetActive(open);
}

}  // namespace sj
