#include "playtest/PlaytestBot.h"

#include <limits>

#include "platform/core/GameObject.h"
#include "playtest/LevelView.h"
#include "playtest/PlayerControls.h"
#include "playtest/SceneEyes.h"

namespace sj {
namespace {

// A tap needs a frame to land and the screen a frame to answer; a finger is not faster.
constexpr long long kFramesBetweenTaps = 4;
constexpr long long kFirstTapFrame = 3;
constexpr float kFightRange = 12;  // an animal that fights back this close: power up
constexpr float kBiteRange = 4;    // and this close: bite
constexpr float kLongChase = 30;   // a target this far away is worth the speed boost

// Power-ups by their index on the level controller: 0 speed, 1 attack boost,
// 2 invisibility, 3 power attack. Against a fighter the strongest first.
constexpr long long kFightPowerUps[] = {3, 1, 2};
constexpr long long kSpeedPowerUp = 0;
constexpr char kPowerUpCall[] = "ObjectiveHandler.PowerUps";
constexpr const char* kBiteCalls[] = {"UiManager.Attack", "Human_Controller1.AttCK"};

float flatDistance(const Vector3& a, const Vector3& b) {
    Vector3 d = a - b;
    d.y = 0;
    return d.magnitude();
}

}  // namespace

void PlaytestBot::hold(Stick s) {
    if (!holding_ || s.horizontal != held_.horizontal) controls_.setAxis("Horizontal", s.horizontal);
    if (!holding_ || s.vertical != held_.vertical) controls_.setAxis("Vertical", s.vertical);
    if (!holding_ || s.run != held_.run) controls_.setAxis("run", s.run);
    held_ = s;
    holding_ = true;
}

bool PlaytestBot::tap(GameObject& button, long long frame) {
    // A finger answers what the screen shows: nothing is tapped before the level's first
    // frames are up.
    if (frame < kFirstTapFrame || frame < nextTapFrame_) return false;
    auto at = eyes_.screenCentre(button);
    if (!at) return false;
    controls_.tapAt(*at);
    nextTapFrame_ = frame + kFramesBetweenTaps;
    return true;
}

bool PlaytestBot::pressPanelButtons(long long frame) {
    for (const ButtonWish& w : level_.buttonsToPress()) {
        GameObject* panel = w.panel.get();
        if (w.panel != nullptr && !panel) continue;  // the panel is gone
        if (GameObject* b = eyes_.shownButton(panel, w.call)) {
            tap(*b, frame);
            return true;
        }
    }
    return false;
}

void PlaytestBot::fight(GameObject& player, long long frame, bool chasing, float targetDistance) {
    const Vector3 here = player.transform().position();
    float nearestFighter = std::numeric_limits<float>::infinity();
    bool anyFighter = false;
    eyes_.forEachObject([&](GameObject& g) {
        if (!g.activeInHierarchy() || !g.CompareTag("AnimalAI")) return;
        anyFighter = true;
        float d = flatDistance(g.transform().position(), here);
        if (d < nearestFighter) nearestFighter = d;
    });
    if (nearestFighter < kFightRange) {
        for (long long p : kFightPowerUps)
            if (GameObject* b = eyes_.shownButton(nullptr, kPowerUpCall, p)) {
                if (tap(*b, frame)) return;
                break;
            }
    }
    if (nearestFighter < kBiteRange) {
        for (const char* call : kBiteCalls)
            if (GameObject* b = eyes_.shownButton(nullptr, call)) {
                tap(*b, frame);
                return;
            }
    }
    // The speed boost locks the other buttons while it runs: only when nothing fights.
    if (!anyFighter && chasing && targetDistance > kLongChase)
        if (GameObject* b = eyes_.shownButton(nullptr, kPowerUpCall, kSpeedPowerUp)) tap(*b, frame);
}

void PlaytestBot::act(double now, long long frame) {
    if (frame == 0) {
        steering_.reset();
        path_.reset();
    }
    if (pressPanelButtons(frame) || !level_.playing()) {
        hold({});
        return;
    }
    GameObject* player = level_.player();
    if (!player) {
        hold({});
        return;
    }
    const Vector3 here = player->transform().position();
    const LevelTarget* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    std::vector<LevelTarget> targets = level_.targets();
    for (const LevelTarget& t : targets) {
        float d = flatDistance(t.point, here);
        if (d < bestDistance) {
            bestDistance = d;
            best = &t;
        }
    }
    if (!best) {
        hold({});
        fight(*player, frame, false, 0);
        return;
    }
    hold(steering_.toward(*player, path_.next(here, best->point, now), best->object.get(), now));
    fight(*player, frame, true, bestDistance);
}

}  // namespace sj
