/*
 * Drives the level screen from saved values: the mode picks the key that holds its highest open
 * level. OnEnable copies that level into unlockLevelNum and redraws the holders through
 * UnlockLevels; LoadLevel then compares a tapped level with unlockLevelNum before saving the
 * choice. Play picks a scene name by mode, and Gameplay passes it to the loader through
 * Async_Loading::scenename. UnlockNextLevel raises the saved level and reloads the scene, so that
 * OnEnable reads the new value.
 */
#include "front_end/LevelSelection.h"

#include "front_end/Async_Loading.h"
#include "front_end/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneFlow.h"
#include "platform/core/TimeState.h"
#include "platform/net/ScreenWake.h"
#include "platform/packages/ScalePulse.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {
namespace {

// Mode 0 opens mode 1, mode 1 opens mode 2, once the sixth level (index 5) is open.
constexpr int kLevelsToOpenNextMode = 5;
// Counted from zero, so 14 is the fifteenth holder; the marker and UnlockNextLevel both stop at
// it.
constexpr int kLastLevelIndex = 14;

void setPulse(GameObject* holder, bool on) {
    if (!holder) return;
    if (auto* pulse = holder->GetComponent<ScalePulse>()) pulse->SetPulsing(on);
}

void setInteractable(GameObject* holder, bool on) {
    if (!holder) return;
    if (auto* button = holder->GetComponent<Button>()) button->interactable = on;
}

// Two lookups: the saved mode first, then the level stored under that mode's key.
int currentModeLevel() { return Prefs::GetInt(keys::unlockedLevelKey(Prefs::GetInt(keys::Mode))); }

}  // namespace

void LevelSelection::Describe(ClassBuilder<LevelSelection>& c) {
    c.field("loading", &LevelSelection::loading)
        .field("ModeUnlocked", &LevelSelection::ModeUnlocked)
        .field("ModeText", &LevelSelection::ModeText)
        .field("levelsHolder", &LevelSelection::levelsHolder)
        .field("MegaRampMode", &LevelSelection::MegaRampMode)
        .field("GTStuntMode", &LevelSelection::GTStuntMode)
        .field("InfiniteMode", &LevelSelection::InfiniteMode)
        .field("TotalEarning", &LevelSelection::TotalEarning)
        .field("unlockLevelNum", &LevelSelection::unlockLevelNum)
        .op("UnlockLevels", &LevelSelection::UnlockLevels)
        .op("LoadLevel", &LevelSelection::LoadLevel)
        .op("Play", &LevelSelection::Play)
        .op("Gameplay", &LevelSelection::Gameplay)
        .op("backbtn", &LevelSelection::backbtn)
        .op("Freecash", &LevelSelection::Freecash)
        .op("UnlockNextLevel", &LevelSelection::UnlockNextLevel);
}

void LevelSelection::OnEnable() {
    ScreenWake::SetKeepAwake(true);
    const std::string key = keys::unlockedLevelKey(Prefs::GetInt(keys::Mode));
    int stored = Prefs::GetInt(key, 0);
    if (stored != 0) {
        unlockLevelNum = stored;
    } else {
        Prefs::SetInt(key, 0);  // level 0 of every mode is always open
        unlockLevelNum = 0;
    }
    UnlockLevels(unlockLevelNum);
    showBalance();
}

// Pairs with OnEnable: without it the request to keep the screen awake would outlast this screen.
void LevelSelection::OnDisable() { ScreenWake::SetKeepAwake(false); }

void LevelSelection::Start() {
    Time::setTimeScale(1);
    checkModeUnlock();
}

// Shows at most one message per call, as the two tests ask for different modes. In mode 0 with
// saved level 5 and the flag for mode 1 still 0, announce shows the message and sets that flag to
// 1, so the same test fails on the next visit.
void LevelSelection::checkModeUnlock() {
    const int mode = Prefs::GetInt(keys::Mode);
    auto announce = [this](int opened, const char* message) {
        if (ModeUnlocked) ModeUnlocked->SetActive(true);
        if (ModeText) ModeText->text = message;
        Prefs::SetInt(keys::unlockModeKey(opened), 1);
    };
    if (mode == 0 && Prefs::GetInt(keys::unlockedLevelKey(0)) >= kLevelsToOpenNextMode &&
        Prefs::GetInt(keys::unlockModeKey(1)) == 0)
        announce(1, kModeOneMessage);
    if (mode == 1 && Prefs::GetInt(keys::unlockedLevelKey(1)) >= kLevelsToOpenNextMode &&
        Prefs::GetInt(keys::unlockModeKey(2)) == 0)
        announce(2, kModeTwoMessage);
}

// Closes every holder first, then opens 0 to `num`, so a repeated call with a lower number also
// closes levels. The marker follows the saved level, not `num`: with 15 holders and both values at
// 4, holders 0 to 4 open and holder 5 gets the marker. At saved level 14 no marker is switched on.
void LevelSelection::UnlockLevels(int num) {
    for (const Ref<GameObject>& holder : levelsHolder) {
        setPulse(holder.get(), false);
        setInteractable(holder.get(), false);
        ScreenParts::showChild(holder.get(), 0, false);
    }
    const int stored = currentModeLevel();
    if (stored <= kLastLevelIndex - 1 && stored + 1 >= 0 && stored + 1 < static_cast<int>(levelsHolder.size()))
        ScreenParts::showChild(levelsHolder[static_cast<size_t>(stored + 1)].get(), 2, true);
    for (int i = 0; i <= num && i < static_cast<int>(levelsHolder.size()); ++i) {
        setInteractable(levelsHolder[static_cast<size_t>(i)].get(), true);
        ScreenParts::showChild(levelsHolder[static_cast<size_t>(i)].get(), 0, true);
    }
}

void LevelSelection::LoadLevel(int levelNum) {
    // Clearing every pulse first leaves at most one holder pulsing, and none for an index outside
    // the list.
    for (const Ref<GameObject>& holder : levelsHolder) setPulse(holder.get(), false);
    if (levelNum >= 0 && levelNum < static_cast<int>(levelsHolder.size()))
        setPulse(levelsHolder[static_cast<size_t>(levelNum)].get(), true);
    // A closed level pulses but is not chosen.
    if (levelNum >= 0 && levelNum <= unlockLevelNum) Prefs::SetInt(keys::Level, levelNum);
}

void LevelSelection::Play() {
    switch (Prefs::GetInt(keys::Mode, 0)) {
        case 0: Gameplay(MegaRampMode); break;
        case 1: Gameplay(GTStuntMode); break;
        case 2: Gameplay(InfiniteMode); break;
        default: break;  // an unknown mode starts nothing
    }
}

void LevelSelection::Gameplay(const std::string& name) {
    // The name must be set before the panel appears, because the loader on it reads `scenename`
    // when it starts.
    Async_Loading::scenename = name;
    if (loading) loading->SetActive(true);
}

void LevelSelection::backbtn() { SceneManager::LoadScene("Pl_ModeSelecton"); }

void LevelSelection::Freecash() {
    // Saved first, since showBalance reads the amount back from the preferences.
    Prefs::SetInt(keys::TotalEarning, Prefs::GetInt(keys::TotalEarning) + 500);
    showBalance();
}

void LevelSelection::UnlockNextLevel() {
    const int next = unlockLevelNum + 1;
    // Already at the last level: there is no holder after it and nothing is raised.
    if (next > kLastLevelIndex || next >= static_cast<int>(levelsHolder.size())) return;
    GameObject* holder = levelsHolder[static_cast<size_t>(next)].get();
    setInteractable(holder, true);
    ScreenParts::showChild(holder, 0, true);
    ScreenParts::showChild(holder, 2, false);
    // With unlockLevelNum and the saved level both at 3, holder 4 opens and the saved 3 becomes 4.
    // unlockLevelNum itself is not raised here; the reloaded screen reads it again in OnEnable.
    const std::string key = keys::unlockedLevelKey(Prefs::GetInt(keys::Mode));
    Prefs::SetInt(key, Prefs::GetInt(key) + 1);
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
}

void LevelSelection::showBalance() {
    if (TotalEarning) TotalEarning->text = std::to_string(Prefs::GetInt(keys::TotalEarning));
}

}  // namespace sj
