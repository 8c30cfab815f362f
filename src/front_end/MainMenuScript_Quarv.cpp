/*
 * Runs a menu around saved keys: the sliders are loaded from the two volume keys in Awake, may be
 * raised to full in Start, and are copied back to those keys in Update. The coin total is never
 * held in the object; showBalance reads it from the saved key, so a change made by AddCoins
 * appears at the next Update. Play shows the loading picture and hands the scene change to a
 * coroutine, while the store controls look up their address in the game settings.
 */
#include "front_end/MainMenuScript_Quarv.h"

#include "front_end/DelayedSceneLoad.h"
#include "front_end/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFlow.h"
#include "platform/core/TimeState.h"
#include "platform/net/UrlOpener.h"
#include "platform/store/Prefs.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {
namespace {

// Takes the name of a setting, not an address. An empty setting ends in an error line, and nothing
// is opened.
void openStorePage(const char* setting) {
    const std::string address = GameSettings::Get(setting);
    if (address.empty()) {
        Log::Error(std::string("the game settings hold no ") + setting);
        return;
    }
    UrlOpener::Open(address);
}

}  // namespace

void MainMenuScript_Quarv::Describe(ClassBuilder<MainMenuScript_Quarv>& c) {
    c.field("soundBar", &MainMenuScript_Quarv::soundBar)
        .field("MusicBar", &MainMenuScript_Quarv::MusicBar)
        .field("BGMusic", &MainMenuScript_Quarv::BGMusic)
        .field("buttontap", &MainMenuScript_Quarv::buttontap)
        .field("Playercash", &MainMenuScript_Quarv::Playercash)
        .field("LoadingImage", &MainMenuScript_Quarv::LoadingImage)
        .field("SettingsPannel", &MainMenuScript_Quarv::SettingsPannel)
        .field("exitPanel", &MainMenuScript_Quarv::exitPanel)
        .field("PlayButton", &MainMenuScript_Quarv::PlayButton)
        .field("OptionsButton", &MainMenuScript_Quarv::OptionsButton)
        .field("MoreGamesButton", &MainMenuScript_Quarv::MoreGamesButton)
        .field("RateusButton", &MainMenuScript_Quarv::RateusButton)
        .field("Playerobj", &MainMenuScript_Quarv::Playerobj)
        .op("PlayButtonMethod", &MainMenuScript_Quarv::PlayButtonMethod)
        .op("SettingPannelMethod", &MainMenuScript_Quarv::SettingPannelMethod)
        .op("CloseDailogue", &MainMenuScript_Quarv::CloseDailogue)
        .op("GameExit", &MainMenuScript_Quarv::GameExit)
        .op("Yes", &MainMenuScript_Quarv::Yes)
        .op("RateUS", &MainMenuScript_Quarv::RateUS)
        .op("MoreGames", &MainMenuScript_Quarv::MoreGames)
        .op("AdShow", &MainMenuScript_Quarv::AdShow)
        .op("AddCoins", &MainMenuScript_Quarv::AddCoins);
}

// The sliders must hold the saved volumes before the first Update, which writes the slider values
// back; otherwise the values from the layout would replace the saved ones.
void MainMenuScript_Quarv::Awake() {
    if (soundBar) soundBar->setValue(Prefs::GetFloat(keys::Sounds));
    if (MusicBar) MusicBar->setValue(Prefs::GetFloat(keys::Music));
}

void MainMenuScript_Quarv::Start() {
    if (!soundset) {
        Prefs::SetFloat(keys::Music, 1.0f);
        Prefs::SetFloat(keys::Sounds, 1.0f);
        // Awake has already put the old volumes on the sliders, so they are set again here.
        // Without this, the next Update would write the old values over the fresh 1.0.
        if (soundBar) soundBar->setValue(Prefs::GetFloat(keys::Sounds));
        if (MusicBar) MusicBar->setValue(Prefs::GetFloat(keys::Music));
        // The flag is static, so a menu created later in the same run skips this block and keeps
        // the volumes that Awake loaded.
        soundset = true;
    }
    // Read after the reset above, so the first menu of a run plays at 1.0.
    if (BGMusic) BGMusic->volume = Prefs::GetFloat(keys::Music);
    if (buttontap) buttontap->volume = Prefs::GetFloat(keys::Sounds);
    Time::setTimeScale(1);
    showBalance();
}

void MainMenuScript_Quarv::Update() {
    showBalance();
    if (soundBar) Prefs::SetFloat(keys::Sounds, soundBar->value());
    if (MusicBar) Prefs::SetFloat(keys::Music, MusicBar->value());
}

void MainMenuScript_Quarv::showBalance() {
    if (Playercash) Playercash->text = std::to_string(Prefs::GetInt(keys::TotalEarning));
}

void MainMenuScript_Quarv::PlayButtonMethod() {
    if (LoadingImage) LoadingImage->SetActive(true);
    StartCoroutine("LoadAsync", DelayedSceneLoad("PlayerSelection"));
}

void MainMenuScript_Quarv::SettingPannelMethod() {
    if (SettingsPannel) SettingsPannel->SetActive(true);
}

void MainMenuScript_Quarv::CloseDailogue(const std::string& gm) {
    if (GameObject* panel = ScreenParts::findPanel(*this, gm)) panel->SetActive(false);
}

void MainMenuScript_Quarv::GameExit() {
    if (exitPanel) exitPanel->SetActive(true);
}

void MainMenuScript_Quarv::Yes() { Application::Quit(); }

void MainMenuScript_Quarv::RateUS() { openStorePage(GameSettings::kRateUsAddress); }

void MainMenuScript_Quarv::MoreGames() { openStorePage(GameSettings::kMoreGamesAddress); }

void MainMenuScript_Quarv::AdShow() { AddCoins(50); }

// Adds to the saved total without a range check, so a negative value lowers it. With 120 saved,
// AddCoins(50) stores 170.
void MainMenuScript_Quarv::AddCoins(int value) {
    Prefs::SetInt(keys::TotalEarning, Prefs::GetInt(keys::TotalEarning) + value);
}

}  // namespace sj
