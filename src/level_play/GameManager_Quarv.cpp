/*
 * Runs one kill-target level from saved keys: Awake publishes the instance and shows the chosen
 * animal, Start copies the level's table entry into the scene, and Update checks `target` every
 * frame for the win. `target` is the state shared with the people of the level, who lower it while
 * this class only reacts. Start and Awake switch objects on but hide none of the alternatives.
 * Pausing and winning both stop scaled time; ResumeBtn and SetActiveFalse start it again.
 */
#include "level_play/GameManager_Quarv.h"

#include <optional>
#include <string>

#include "level_play/KillTargetLevels.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFlow.h"
#include "platform/core/TimeState.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioSource.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {
namespace {

constexpr int kWinCoins = 200;
constexpr int kAnimalCount = 4;

void setActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Empty for a saved number outside 1 to 20, which keeps Update from paying for a win when no level
// is chosen.
std::optional<KillTargetLevel> chosenLevel() { return killTargetLevel(Prefs::GetInt(keys::levelselected)); }

}  // namespace

// The strings are the names that scene data binds to, so renaming one here breaks scenes using the
// old name.
void GameManager_Quarv::Describe(ClassBuilder<GameManager_Quarv>& c) {
    c.field("levels", &GameManager_Quarv::levels)
        .field("objectivePanel", &GameManager_Quarv::objectivePanel)
        .field("pausePanel", &GameManager_Quarv::pausePanel)
        .field("successPanel", &GameManager_Quarv::successPanel)
        .field("Island_1", &GameManager_Quarv::Island_1)
        .field("Island_2", &GameManager_Quarv::Island_2)
        .field("Island_3", &GameManager_Quarv::Island_3)
        .field("CityEnvironment", &GameManager_Quarv::CityEnvironment)
        .field("Beach", &GameManager_Quarv::Beach)
        .field("bgmusic", &GameManager_Quarv::bgmusic)
        .field("killText", &GameManager_Quarv::killText)
        .field("Animals", &GameManager_Quarv::Animals)
        .field("target", &GameManager_Quarv::target)
        .field("totalKills", &GameManager_Quarv::totalKills)
        .op("OnPlay", &GameManager_Quarv::OnPlay)
        .op("PauseBtn", &GameManager_Quarv::PauseBtn)
        .op("ResumeBtn", &GameManager_Quarv::ResumeBtn)
        .op("SetActiveTrue", &GameManager_Quarv::SetActiveTrue)
        .op("SetActiveFalse", &GameManager_Quarv::SetActiveFalse)
        .op("MainMenu", &GameManager_Quarv::MainMenu)
        .op("Restart", &GameManager_Quarv::Restart)
        .op("NextLevel", &GameManager_Quarv::NextLevel)
        .op("SuccessMethod", &GameManager_Quarv::SuccessMethod);
}

// Returns the member itself, not a copy. Beach leaves the switch by its break and shares the final
// return with any number outside the enum.
Ref<GameObject>& GameManager_Quarv::environmentRoot(int which) {
    switch (static_cast<KillTargetEnvironment>(which)) {
    case KillTargetEnvironment::CityEnvironment: return CityEnvironment;
    case KillTargetEnvironment::Island_1: return Island_1;
    case KillTargetEnvironment::Island_2: return Island_2;
    case KillTargetEnvironment::Island_3: return Island_3;
    case KillTargetEnvironment::Beach: break;
    }
    return Beach;
}

void GameManager_Quarv::Awake() {
    instance = this;
    if (bgmusic) bgmusic->volume = Prefs::GetFloat(keys::Sounds);
    const int b = Prefs::GetInt(keys::Bike);
    // Checked against both the fixed count and the list: with two entries in Animals, a saved 3
    // shows no animal instead of reading past the end.
    if (b >= 0 && b < kAnimalCount && b < static_cast<int>(Animals.size()))
        setActive(Animals[static_cast<size_t>(b)], true);
}

void GameManager_Quarv::Start() {
    setActive(objectivePanel, true);
    const int n = Prefs::GetInt(keys::levelselected);
    const auto level = killTargetLevel(n);
    if (!level) return;  // no level chosen: the scene's own target stands
    target = level->target;
    // The lookup above has already ruled out n below 1, so only the upper end is tested; level 5
    // uses index 4.
    if (n - 1 < static_cast<int>(levels.size())) setActive(levels[static_cast<size_t>(n - 1)], true);
    setActive(environmentRoot(static_cast<int>(level->environment)), true);
    // GetChild(0) needs a child to exist; without one, the briefing text is left as the scene has
    // it.
    if (objectivePanel && objectivePanel->transform().childCount() > 0) {
        GameObject& first = objectivePanel->transform().GetChild(0)->gameObject();
        if (auto* text = first.GetComponent<Text>()) text->text = std::string(level->objective);
    }
}

void GameManager_Quarv::Update() {
    const int n = Prefs::GetInt(keys::levelselected);
    if (chosenLevel()) {
        if (killText) killText->text = std::to_string(target);
        if (target == 0) {
            // Winning level 3 with 2 saved stores 4; replaying it with 7 saved changes nothing,
            // and level 20 opens nothing further. The coins below are paid on replays too.
            if (n < kKillTargetLevelCount && n + 1 > Prefs::GetInt(keys::level)) Prefs::SetInt(keys::level, n + 1);
            const int balance = Prefs::GetInt(keys::Coins) + kWinCoins;
            Prefs::SetInt(keys::Coins, balance);
            if (n == 1) Log::Info(std::to_string(balance));
            SuccessMethod();
            target = 1;  // paid once: the next frame does not win again
        }
    }
    // Two people removed in one frame when one was needed: the win comes a frame later.
    if (target < 0) target = 0;
}

void GameManager_Quarv::OnPlay() { setActive(objectivePanel, false); }

void GameManager_Quarv::PauseBtn() {
    setActive(pausePanel, true);
    Time::setTimeScale(0);
}

void GameManager_Quarv::ResumeBtn() {
    Time::setTimeScale(1);
    setActive(pausePanel, false);
}

void GameManager_Quarv::SetActiveTrue(const std::string& objectPath) {
    if (GameObject* go = engine().find(objectPath)) go->SetActive(true);
}

// Time restarts before the lookup, so a path that matches nothing still ends a pause.
void GameManager_Quarv::SetActiveFalse(const std::string& objectPath) {
    Time::setTimeScale(1);
    if (GameObject* go = engine().find(objectPath)) go->SetActive(false);
}

void GameManager_Quarv::MainMenu() { SceneManager::LoadScene("mainmenu"); }

// The saved level number is left alone, so the reloaded scene sets up the same level again.
void GameManager_Quarv::Restart() { SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex); }

void GameManager_Quarv::NextLevel() { SceneManager::LoadScene("lvlselection"); }

void GameManager_Quarv::SuccessMethod() {
    setActive(successPanel, true);
    Time::setTimeScale(0);
}

}  // namespace sj
