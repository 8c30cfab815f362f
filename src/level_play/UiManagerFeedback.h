#pragma once
// What the HUD does so a player can read the game at a glance, kept beside UiManager:
//   - a bite jolts the camera (and flashes `hitFlash` when the scene has one);
//   - a kill makes the kill counter pop;
//   - the current objective's wording stays in `objectiveText`, and a change of objective
//     is announced in `objectiveAnnouncement` for a moment;
//   - in the last 10 seconds the clock's text turns to a pulsing warning colour and ticks
//     once a second;
//   - while a modal panel is open (pause, information, revive, insufficient coins, out of
//     time, failure, success) the HUD's controls are hidden, so they take no input, and
//     `modalDim` (when present) dims what stays; only one modal panel shows at a time - a
//     newer one puts the older aside and the older comes back when the newer closes.
// Every reference it uses is optional: a scene without one skips that part.
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace sj {

class GameObject;
class Text;
class UiManager;

class UiManagerFeedback {
public:
    static constexpr float kWarningSeconds = 10;
    static constexpr float kAnnounceSeconds = 2.5f;
    static constexpr float kPopSeconds = 0.35f;

    void update(UiManager& ui);
    // The HUD was cleared or shown by the level: what a modal put aside follows that.
    void hudCleared() { hiddenForModal_.clear(); }
    void hudShown(UiManager& ui);

    // The words for the objective now current ("Eat 3 people", "Reach the finish"),
    // empty before the objectives start or after the last.
    static std::string currentObjectiveWording();

    bool modalOpen() const { return modalOpen_; }
    bool warning() const { return warning_; }

private:
    void bites(UiManager& ui, float dt);
    void kills(UiManager& ui, float dt);
    void objective(UiManager& ui, float dt);
    void clock(UiManager& ui);
    void modals(UiManager& ui);

    bool wasAttacking_ = false;
    float flashLeft_ = 0;
    std::string lastKillText_;
    bool haveKillText_ = false;
    float popLeft_ = 0;
    Vector3 killRestScale_{1, 1, 1};
    Ref<GameObject> poppedObject_;
    std::string lastWording_;
    float announceLeft_ = 0;
    Ref<Text> clockText_;
    Color clockRestColor_;
    bool warning_ = false;
    int lastTickSecond_ = -1;
    bool modalOpen_ = false;
    std::vector<Ref<GameObject>> shownModals_;    // newest last
    std::vector<Ref<GameObject>> suspended_;      // put aside by a newer one, newest last
    std::vector<Ref<GameObject>> hiddenForModal_; // HUD controls to show again
};

}  // namespace sj
