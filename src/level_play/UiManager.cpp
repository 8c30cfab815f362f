/*
 * Drives the gameplay HUD and the ways a level can end. Panels that interrupt play set the time
 * scale to 0, and the buttons that lead back to play or on to another scene set it to 1 again.
 * Player health is read from and written to the combat component, found through the level
 * handler's player. Coins go straight into the saved earnings, while a separate sum of collected
 * coins feeds the doubling reward. Winning takes two steps: the HUD clears for a camera flight,
 * then a delayed step freezes the game, unlocks the next level and pays the bonus.
 */
#include "level_play/UiManager.h"

#include <cmath>
#include <string>

#include "creature/DamageGiver.h"
#include "creature/Human_Controller1.h"
#include "level_play/CoinBalance.h"
#include "level_play/ObjectiveHandler.h"
#include "level_play/TimeController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFlow.h"
#include "platform/core/TimeState.h"
#include "platform/media/Animator.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/AudioListener.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {
namespace {

// An unassigned or destroyed object is skipped, so a scene may leave out panels it does not use.
void setActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void show(const Ref<sj::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// Null when there is no handler or its player is gone; the callers check before using it.
GameObject* player() {
    return ObjectiveHandler::instance ? ObjectiveHandler::instance->Player.get() : nullptr;
}

// The player's audio source falls silent and forgets its clip.
void silencePlayer() {
    GameObject* p = player();
    AudioSource* source = p ? p->GetComponent<AudioSource>() : nullptr;
    if (!source) return;
    source->Stop();
    source->clip = nullptr;
}

// The player's combat component, which keeps the player's current health.
DamageGiver* playerCombat() {
    if (GameObject* p = player())
        if (auto* own = p->GetComponent<DamageGiver>()) return own;
    // Reached when the player is missing or carries no combat component itself.
    return DamageGiver::instance.get();
}

// The level timer of the timer bar: on the bar or on the object holding it (where it
// keeps counting while ClearUi hides the bar), else the scene's one.
TimeController* levelTimer(const UiManager& ui) {
    if (ui.Timerbar)
        if (auto* own = ui.Timerbar->GetComponentInParent<TimeController>()) return own;
    return TimeController::Instance.get();
}

}  // namespace

// The method names passed to Invoke below, such as TotalEnemies and SuccessPannelOnDelay, are
// registered here as ops, so a rename has to change both places.
void UiManager::Describe(ClassBuilder<UiManager>& c) {
    c.field("Pause", &UiManager::Pause)
        .field("PausePannel", &UiManager::PausePannel)
        .field("OutofTime_Panel", &UiManager::OutofTime_Panel)
        .field("Timerbar", &UiManager::Timerbar)
        .field("enemybar", &UiManager::enemybar)
        .field("RevivePanel", &UiManager::RevivePanel)
        .field("InsufficientPanel", &UiManager::InsufficientPanel)
        .field("HealthBar", &UiManager::HealthBar)
        .field("ControlsTutorial", &UiManager::ControlsTutorial)
        .field("Timer", &UiManager::Timer)
        .field("Allpowerups", &UiManager::Allpowerups)
        .field("healthSlider", &UiManager::healthSlider)
        .field("Success_Store", &UiManager::Success_Store)
        .field("Fail_Store", &UiManager::Fail_Store)
        .field("PlayerControl", &UiManager::PlayerControl)
        .field("Cam", &UiManager::Cam)
        .field("Map", &UiManager::Map)
        .field("TutorialText", &UiManager::TutorialText)
        .field("fadeinOut", &UiManager::fadeinOut)
        .field("missioninfo", &UiManager::missioninfo)
        .field("infoPanel", &UiManager::infoPanel)
        .field("ibutton", &UiManager::ibutton)
        .field("Kill", &UiManager::Kill)
        .field("TotalKill", &UiManager::TotalKill)
        .field("currency", &UiManager::currency)
        .field("Currencybar", &UiManager::Currencybar)
        .field("Coins", &UiManager::Coins)
        .field("Rewards", &UiManager::Rewards)
        .field("healthbonus", &UiManager::healthbonus)
        .field("killbonus", &UiManager::killbonus)
        .field("timebonus", &UiManager::timebonus)
        .field("totalbonus", &UiManager::totalbonus)
        .field("reviveText", &UiManager::reviveText)
        .field("Countdown", &UiManager::Countdown)
        .field("Bg_Music", &UiManager::Bg_Music)
        .field("objectiveText", &UiManager::objectiveText)
        .field("objectiveAnnouncement", &UiManager::objectiveAnnouncement)
        .field("hitFlash", &UiManager::hitFlash)
        .field("modalDim", &UiManager::modalDim)
        .field("tickClip", &UiManager::tickClip)
        .op("TotalEnemies", &UiManager::TotalEnemies)
        .op("ClearUi", &UiManager::ClearUi)
        .op("ShowUi", &UiManager::ShowUi)
        .op("MissionInfoPnl", &UiManager::MissionInfoPnl)
        .op("CloseInfoPanel", &UiManager::CloseInfoPanel)
        .op("PauseButton", &UiManager::PauseButton)
        .op("ResumeButton", &UiManager::ResumeButton)
        .op("RestartButton", &UiManager::RestartButton)
        .op("HomeButton", &UiManager::HomeButton)
        .op("NextLevelButton", &UiManager::NextLevelButton)
        .op("Attack", &UiManager::Attack)
        .op("AddCoins", &UiManager::AddCoins)
        .op("ShowRevive", &UiManager::ShowRevive)
        .op("Revive", &UiManager::Revive)
        .op("ReviveThroughaAds", &UiManager::ReviveThroughaAds)
        .op("OnFailDelay", &UiManager::OnFailDelay)
        .op("OnFail", &UiManager::OnFail)
        .op("OnTimesUp", &UiManager::OnTimesUp)
        .op("OutOfTime", &UiManager::OutOfTime)
        .op("MoreTime", &UiManager::MoreTime)
        .op("SuccessPannel", &UiManager::SuccessPannel)
        .op("SuccessPannelOnDelay", &UiManager::SuccessPannelOnDelay)
        .op("CalculateBonus", &UiManager::CalculateBonus)
        .op("TwoxCoins", &UiManager::TwoxCoins)
        .op("CloseInsufficientPanel", &UiManager::CloseInsufficientPanel);
}

void UiManager::Awake() {
    instance = this;
    // Read in Awake because TimeController::Start takes LevelIndex from here to choose its time
    // limit.
    LevelIndex = Prefs::GetInt(keys::Level);
    // The objective flow's gameplay runs at 30 frames per second.
    Application::setTargetFrameRate(30);
}

void UiManager::Start() {
    show(currency, std::to_string(Prefs::GetInt(keys::TotalEarning)));
    // The slider's maximum and the target count are taken five seconds into the scene, not at its
    // start.
    Invoke("TotalEnemies", 5);
    if (!tickClip)
        if (AssetLibrary* assets = AssetLibrary::current()) tickClip = assets->find<AudioClip>("ui/tick");
}

void UiManager::Update() {
    // Health bar: red from 70 down.
    if (healthSlider) {
        if (DamageGiver* combat = playerCombat()) {
            // MaxHealth is the health left rather than a ceiling: revivePlayer refills it and
            // CalculateBonus pays it out.
            float health = combat->MaxHealth;
            healthSlider->setValue(health);
            if (auto* bar = healthSlider->GetComponentInChildren<Image>(true))
                bar->color = health <= 70 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1};
        }
    }
    // Revive countdown.
    if (r_counter) {
        Countdown = Countdown - Time::deltaTime();
        // Rounded to the nearest second, so 4.6 shows 5 and the text already reads 0 during the
        // last half second of the offer.
        show(reviveText, std::to_string(static_cast<long>(std::lround(Countdown))));
        // The offer ran out: the failure panel, once. The countdown stops here so that it
        // does not stop the game again in the frame in which a button leaves the scene
        // (the next scene would start frozen).
        if (Countdown <= 0) {
            setActive(RevivePanel, false);
            OnFailDelay();
            r_counter = false;
        }
    }
    feedback_.update(*this);
}

// Takes the health at the moment of the call as a full slider, and the number of objects tied to
// the current objective as totalkills, which CalculateBonus later pays for. If the level or the
// progress index is out of range, totalkills keeps its earlier value.
void UiManager::TotalEnemies() {
    if (healthSlider)
        if (DamageGiver* combat = playerCombat()) healthSlider->setMaxValue(combat->MaxHealth);
    ObjectiveHandler* level = ObjectiveHandler::instance.get();
    if (!level || level->currentLevel < 0 || level->currentLevel >= static_cast<int>(level->AllObjectives.size()))
        return;
    const auto& objectives = level->AllObjectives[level->currentLevel].All;
    if (level->Progress >= 0 && level->Progress < static_cast<int>(objectives.size()))
        totalkills = static_cast<int>(objectives[level->Progress].AsociatedObjects.size());
}

// Hides the play HUD but leaves the modal panels and the time scale alone. Both SuccessPannel and
// a finish volume's delayed call can run it for the same win; the second pass only sets the same
// objects inactive again.
void UiManager::ClearUi() {
    setActive(Currencybar, false);
    setActive(Timerbar, false);
    setActive(enemybar, false);
    setActive(Pause, false);
    setActive(Map, false);
    setActive(HealthBar, false);
    setActive(PlayerControl, false);
    setActive(Allpowerups, false);
    setActive(ibutton, false);
    feedback_.hudCleared();
}

// Turns on exactly the objects that ClearUi turns off. An element added to one of the two lists
// belongs in the other as well, or it would stay hidden or stay visible after a switch.
void UiManager::ShowUi() {
    setActive(Currencybar, true);
    setActive(Timerbar, true);
    setActive(HealthBar, true);
    setActive(enemybar, true);
    setActive(Pause, true);
    setActive(PlayerControl, true);
    setActive(Map, true);
    setActive(Allpowerups, true);
    setActive(ibutton, true);
    feedback_.hudShown(*this);
}

// Play stays frozen until CloseInfoPanel sets the time scale back. A level index outside the table
// leaves the panel's text unchanged.
void UiManager::MissionInfoPnl() {
    setActive(infoPanel, true);
    Time::setTimeScale(0);
    ObjectiveHandler* level = ObjectiveHandler::instance.get();
    if (level && level->currentLevel >= 0 && level->currentLevel < static_cast<int>(level->AllObjectives.size()))
        show(missioninfo, level->AllObjectives[level->currentLevel].MissionStatement);
    silencePlayer();
}

void UiManager::CloseInfoPanel() {
    setActive(infoPanel, false);
    Time::setTimeScale(1);
}

void UiManager::PauseButton() {
    // The map is hidden while the pause panel is up; ResumeButton brings it back.
    setActive(Map, false);
    setActive(PausePannel, true);
    Time::setTimeScale(0);
}

void UiManager::ResumeButton() {
    Time::setTimeScale(1);
    setActive(Map, true);
    setActive(PausePannel, false);
}

void UiManager::RestartButton() {
    // The failure, out-of-time and pause panels leave the time scale at 0, and the reloaded scene
    // would start frozen without this.
    Time::setTimeScale(1);
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex);
    // OutOfTime pauses the listener through a static flag that outlives the scene, so it is
    // cleared here to keep the reloaded level from being silent.
    if (AudioListener::pause) AudioListener::pause = false;
}

void UiManager::HomeButton() {
    Time::setTimeScale(1);
    SceneManager::LoadScene("Pl_mainmenu");
    if (AudioListener::pause) AudioListener::pause = false;
}

void UiManager::NextLevelButton() {
    // SuccessPannelOnDelay left the time scale at 0, which would carry over into the level
    // selection.
    Time::setTimeScale(1);
    SceneManager::LoadScene("LevelSelection");
}

void UiManager::Attack() {
    GameObject* p = player();
    if (auto* controller = p ? p->GetComponent<Human_Controller1>() : nullptr) controller->AttCK();
}

// Adds to two sums: the collected coins, which TwoxCoins pays out again, and the saved earnings,
// which the currency text shows. With 200 saved, collecting 30 gives 230; if those 30 are all that
// was collected, TwoxCoins then makes it 260.
void UiManager::AddCoins(int value) {
    collectedCoins = addCoins(collectedCoins, value);
    int balance = addCoins(Prefs::GetInt(keys::TotalEarning), value);
    Prefs::SetInt(keys::TotalEarning, balance);
    show(currency, std::to_string(balance));
}

// Only starts the countdown; Update runs it. The time scale is not set to 0 here because the
// countdown subtracts the frame time and would stand still.
void UiManager::ShowRevive() {
    setActive(RevivePanel, true);
    r_counter = true;
}

// A revive costs 100 coins. Without them the offer is hidden, the insufficient-coins
// panel shown, and the countdown runs on to the failure panel unless a revive succeeds.
void UiManager::Revive() {
    setActive(RevivePanel, false);
    int balance = Prefs::GetInt(keys::TotalEarning);
    // A balance of exactly 100 is enough and leaves 0, while 99 is refused. On refusal r_counter
    // stays on, which is what keeps the countdown going.
    if (balance < 100) {
        setActive(InsufficientPanel, true);
        return;
    }
    Prefs::SetInt(keys::TotalEarning, balance - 100);
    revivePlayer();
}

void UiManager::CloseInsufficientPanel() {
    setActive(InsufficientPanel, false);
    // The offer returns only while its countdown is still running; after that the failure panel
    // has already taken its place.
    if (r_counter) setActive(RevivePanel, true);
}

// The same revive as the paid one, without touching the coin balance.
void UiManager::ReviveThroughaAds() {
    setActive(RevivePanel, false);
    revivePlayer();
}

void UiManager::revivePlayer() {
    // Stops the countdown first, so Update can no longer turn this offer into the failure panel.
    r_counter = false;
    if (ObjectiveHandler::instance) ObjectiveHandler::instance->PlayEffect();
    // 300 is above the red limit of 70, so the health bar turns green again on the next update.
    if (DamageGiver* combat = playerCombat()) combat->MaxHealth = 300;
    GameObject* p = player();
    if (auto* controller = p ? p->GetComponent<Human_Controller1>() : nullptr) {
        controller->SetEnabled(true);
        controller->isDead = false;
    }
    // ShowRevive does not reset the countdown, so the next offer gets its five seconds from here.
    Countdown = 5;
}

// Reached from Update when the revive offer expires and from OnFail after its delay.
void UiManager::OnFailDelay() {
    Time::setTimeScale(0);
    setActive(Map, false);
    setActive(Fail_Store, true);
}

// Leaves four seconds of the scene visible before the failure panel freezes it.
void UiManager::OnFail() { Invoke("OnFailDelay", 4); }

void UiManager::OnTimesUp() {
    setActive(Fail_Store, true);
    Time::setTimeScale(0);
    setActive(Map, false);
}

// Called by TimeController when its counter drops below zero. The listener pause silences the
// whole game; MoreTime, RestartButton and HomeButton lift it again.
void UiManager::OutOfTime() {
    setActive(OutofTime_Panel, true);
    Time::setTimeScale(0);
    setActive(Map, false);
    AudioListener::pause = true;
}

// The reward of a rewarded video: two more minutes.
void UiManager::MoreTime() {
    setActive(Map, true);
    setActive(OutofTime_Panel, false);
    Time::setTimeScale(1);
    // While this flag is set TimeController does not report a run-out, so without clearing it the
    // end of the extra time would pass unnoticed.
    TimeController::isTimeOver = false;
    // Replaces the counter instead of adding to it. It is below zero by now, and TimeController
    // only counts down from zero or more.
    if (TimeController* timer = levelTimer(*this)) timer->timeToCompleteLevel = 120;
    AudioListener::pause = false;
}

// The level is won: the HUD clears and the camera flies; the panel follows 7 s later.
void UiManager::SuccessPannel() {
    // The time scale is left alone during this wait so that the camera flight can play; the
    // delayed step does the freezing.
    Invoke("SuccessPannelOnDelay", 7);
    ClearUi();
    if (Cam) {
        if (auto* flight = Cam->GetComponentInChildren<Animator>(true)) {
            flight->SetEnabled(true);
            // The string has to match the parameter name in the camera's animator controller,
            // spelling included.
            flight->SetBool("cinamatic", true);
        }
    }
}

void UiManager::SuccessPannelOnDelay() {
    Time::setTimeScale(0);
    silencePlayer();
    if (Bg_Music) Bg_Music->Stop();

    // The next level opens when the won level was the highest open one, and never past
    // the last level of the scene.
    int mode = Prefs::GetInt(keys::Mode);
    std::string unlockedKey = keys::unlockedLevelKey(mode);
    int unlocked = Prefs::GetInt(unlockedKey);
    int levelCount = ObjectiveHandler::instance ? static_cast<int>(ObjectiveHandler::instance->AllObjectives.size()) : 0;
    // With 10 levels and level 3 the highest open one, winning level 3 opens 4, while replaying
    // level 2 changes nothing. At level 9 the test 9 < 9 fails, so the value stays. Without a
    // handler the count is 0 and nothing is unlocked.
    if (unlocked == Prefs::GetInt(keys::Level) && unlocked < levelCount - 1) Prefs::SetInt(unlockedKey, unlocked + 1);

    setActive(Success_Store, true);
    if (Prefs::GetInt(keys::Mode) == 0) CalculateBonus();
}

// Mode 0 pays the seconds left, the health left and 100 per target of the objective.
void UiManager::CalculateBonus() {
    TimeController* timer = levelTimer(*this);
    // The cast drops the fraction, so 42.8 seconds pay 42, and a counter just below zero pays 0
    // rather than a negative amount.
    int timeBonus = timer ? static_cast<int>(timer->timeToCompleteLevel) : 0;
    DamageGiver* combat = playerCombat();
    int healthBonus = combat ? static_cast<int>(combat->MaxHealth) : 0;
    // Multiplied as long long, so the product and the sum below are formed in the wider type
    // before addCoins turns them into an int.
    long long killBonus = totalkills * 100LL;
    // With 42 seconds left, health 180 and 6 targets this is 42 + 180 + 600 = 822. The same total
    // is shown on the panel and then added to the saved earnings.
    int total = addCoins(0, healthBonus + timeBonus + killBonus);

    setActive(Rewards, true);
    show(timebonus, std::to_string(timeBonus));
    show(healthbonus, std::to_string(healthBonus));
    show(killbonus, std::to_string(totalkills) + " x 100");
    show(totalbonus, std::to_string(total));
    Log::Info("Total Bonus: " + std::to_string(total));
    Prefs::SetInt(keys::TotalEarning, addCoins(Prefs::GetInt(keys::TotalEarning), total));
}

// Pays the coins gathered through AddCoins a second time. The level bonus is not part of
// collectedCoins, so it is not doubled.
void UiManager::TwoxCoins() {
    Prefs::SetInt(keys::TotalEarning, addCoins(Prefs::GetInt(keys::TotalEarning), collectedCoins));
}

}  // namespace sj
