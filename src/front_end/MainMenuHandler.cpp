/*
 * Opens and closes menu panels, shows the saved balance and starts scene loads. Controls call
 * EnableMenu with a path, which is looked up and passed on to the overload that takes the object.
 * Awake resets the clock and the global sound state, and Update refreshes the balance text.
 * Instance keeps the menu it finds in a static link, so later calls need no search.
 */
#include "front_end/MainMenuHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFlow.h"
#include "platform/core/TimeState.h"
#include "platform/media/AudioListener.h"
#include "platform/store/Prefs.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {

void MainMenuHandler::Describe(ClassBuilder<MainMenuHandler>& c) {
    // EnableMenu is overloaded, so the typed pointer picks the version that takes a path; the bare
    // name would not tell op which one to bind.
    void (MainMenuHandler::*enableByPath)(const std::string&) = &MainMenuHandler::EnableMenu;
    c.field("Menus", &MainMenuHandler::Menus)
        .field("loadingScreen", &MainMenuHandler::loadingScreen)
        .field("currency", &MainMenuHandler::currency)
        .field("StartButton", &MainMenuHandler::StartButton)
        .field("loadingScreenAdd", &MainMenuHandler::loadingScreenAdd)
        .op("EnableMenu", enableByPath)
        .op("StarButton", &MainMenuHandler::StarButton)
        .op("delay", &MainMenuHandler::delay)
        .op("SelectCarAndGo", &MainMenuHandler::SelectCarAndGo)
        .op("QuitGame", &MainMenuHandler::QuitGame)
        .op("ButtonClip", &MainMenuHandler::ButtonClip)
        .op("MoreGames", &MainMenuHandler::MoreGames)
        .op("RateUs", &MainMenuHandler::RateUs)
        .op("Shop", &MainMenuHandler::Shop)
        .op("noButton", &MainMenuHandler::noButton)
        .op("QuitAddCalling", &MainMenuHandler::QuitAddCalling);
}

MainMenuHandler* MainMenuHandler::Instance() {
    // The link tests false once the menu is gone, so the search runs again and stores its result.
    // Without an engine or a menu the answer is null.
    if (_instance) return _instance.get();
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    for (GameObject* root : engine->roots()) {
        if (auto* menu = root->GetComponentInChildren<MainMenuHandler>()) {
            _instance = menu;
            return menu;
        }
    }
    return nullptr;
}

void MainMenuHandler::Awake() {
    // A menu reached from a paused level, or with the sound paused, runs normally again.
    Time::setTimeScale(1);
    AudioListener::volume = 1;
    AudioListener::pause = false;
}

void MainMenuHandler::Update() {
    // Written every frame, so a change to the saved amount shows without any call from the code
    // that made it.
    if (currency) currency->text = std::to_string(Prefs::GetInt(keys::TotalEarning));
}

void MainMenuHandler::EnableMenu(const std::string& activeMenu) {
    GameObject* panel = engine().find(activeMenu);
    if (!panel) {
        Log::Error("MainMenuHandler.EnableMenu: no panel at '" + activeMenu + "'");
        return;
    }
    EnableMenu(panel);
}

void MainMenuHandler::EnableMenu(GameObject* activeMenu) {
    if (!activeMenu) return;
    // A second press on an open panel only closes it and leaves the others alone.
    if (activeMenu->activeSelf()) {
        activeMenu->SetActive(false);
        return;
    }
    for (const Ref<GameObject>& menu : Menus)
        if (menu) menu->SetActive(false);
    // This comes after the loop, since `activeMenu` may itself be in Menus and would otherwise be
    // hidden again.
    activeMenu->SetActive(true);
}

void MainMenuHandler::StarButton() {
    if (loadingScreen) loadingScreen->SetActive(true);
    SceneManager::LoadScene("PlayerSelection");
}

void MainMenuHandler::delay() { SceneManager::LoadScene("GamePlay"); }

void MainMenuHandler::SelectCarAndGo() {
    // The loading screen only goes up for a load that is on its way: over a scene that
    // cannot load it would cover the menu for good.
    if (SceneManager::LoadScene("FirstFinalTrack_RGK")) EnableMenu(loadingScreen.get());
}

void MainMenuHandler::QuitGame() { Application::Quit(); }

}  // namespace sj
