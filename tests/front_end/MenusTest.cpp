// The shipped mode selection, main menu and hub, and the small menu helpers.
#include <gtest/gtest.h>

#include <set>

#include "MenuSceneKit.h"
#include "front_end/Async_Loading.h"
#include "front_end/Buttons.h"
#include "front_end/MainMenuScript_Quarv.h"
#include "front_end/Maincarcodile_Main.h"
#include "platform/core/GameSettings.h"
#include "platform/core/Random.h"
#include "platform/core/SceneFlow.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MeshRenderer.h"
#include "platform/core/ScreenWake.h"
#include "platform/net/UrlOpener.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sj {
namespace {

TEST(ModeSelectionScreen, OpensTheModesTheSavedKeysAllow) {
    struct Case {
        int unlock1, unlock2, mode;
        bool open1, open2;
    };
    const Case cases[] = {
        {0, 0, 0, false, false},  // fresh store: mode 0 only, by layout
        {1, 0, 1, true, false},
        {1, 1, 1, true, true},
        {0, 0, 2, true, true},  // a player of mode 2 sees every mode open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlock1 * 100 + c.unlock2 * 10 + c.mode);
        test::MenuLog log;
        test::MenuScene menu;
        if (c.unlock1) menu.keys.SetInt("UnlockMode1", 1);
        if (c.unlock2) menu.keys.SetInt("UnlockMode2", 1);
        menu.keys.SetInt("Mode", c.mode);
        menu.load("Pl_ModeSelecton");
        EXPECT_TRUE(ScreenWake::KeepAwake());
        const bool open[] = {true, c.open1, c.open2};
        for (int k = 0; k < 3; ++k) {
            const std::string mode = "Canvas/Modes/Mode" + std::to_string(k);
            EXPECT_EQ(menu.interactable(mode), open[k]) << k;
            EXPECT_EQ(menu.shown("Canvas/Modes/Lock" + std::to_string(k)), !open[k]) << k;
        }
        // Picking a mode saves it before level selection loads behind the bar.
        const int pick = c.open1 ? 1 : 0;
        menu.tap("Canvas/Modes/Mode" + std::to_string(pick));
        EXPECT_EQ(menu.keys.GetInt("Mode"), pick);
        EXPECT_EQ(Async_Loading::scenename, "LevelSelection");
        EXPECT_TRUE(menu.shown("Canvas/LoadingPanel"));
        menu.run(1.2);
        EXPECT_EQ(menu.scene(), "LevelSelection");
    }
    // A locked mode takes no tap.
    test::MenuLog log;
    test::MenuScene menu;
    menu.keys.SetInt("Mode", 0);
    menu.load("Pl_ModeSelecton");
    menu.tap("Canvas/Modes/Mode2");
    EXPECT_EQ(menu.keys.GetInt("Mode"), 0);
    EXPECT_FALSE(menu.shown("Canvas/LoadingPanel"));
}

TEST(ModeSelectionScreen, TakesTheSavedVolumes) {
    test::MenuScene menu;
    menu.keys.SetFloat("Music", 0.25f);
    menu.keys.SetFloat("Sounds", 0.5f);
    menu.load("Pl_ModeSelecton");
    EXPECT_FLOAT_EQ(menu.controller<AudioSource>("Audio/Music")->volume, 0.25f);
    EXPECT_FLOAT_EQ(menu.controller<AudioSource>("Audio/Effects")->volume, 0.5f);
}

class MainMenuScreen : public ::testing::Test {
protected:
    void SetUp() override { MainMenuScript_Quarv::soundset = false; }
    void TearDown() override {
        UrlOpener::SetLauncher(nullptr);
        GameSettings::Reset();
    }
    float slider(const std::string& name) {
        return menu.controller<Slider>("Canvas/SettingsPanel/Box/" + name)->value();
    }
    test::MenuLog log;
    test::MenuScene menu;
};

TEST_F(MainMenuScreen, TheFirstMenuOfARunStartsAtFullVolumeLaterOnesKeepTheSliders) {
    menu.keys.SetFloat("Music", 0.3f);
    menu.keys.SetFloat("Sounds", 0.0f);
    menu.load("Pl_mainmenu");
    EXPECT_EQ(menu.keys.GetFloat("Music"), 1.0f);
    EXPECT_EQ(menu.keys.GetFloat("Sounds"), 1.0f);
    EXPECT_EQ(slider("Music"), 1.0f);
    EXPECT_FLOAT_EQ(menu.controller<AudioSource>("Audio/Music")->volume, 1.0f);
    // The player turns the music down and mutes the sound; the keys follow every frame.
    menu.tap("Canvas/Settings");
    EXPECT_TRUE(menu.shown("Canvas/SettingsPanel"));
    menu.controller<Slider>("Canvas/SettingsPanel/Box/Music")->setValue(0.4f);
    menu.controller<Slider>("Canvas/SettingsPanel/Box/Sound")->setValue(0.0f);
    menu.frames(1);
    EXPECT_FLOAT_EQ(menu.keys.GetFloat("Music"), 0.4f);
    EXPECT_EQ(menu.keys.GetFloat("Sounds"), 0.0f);
    // The keyboard: down to the music slider, one step right.
    menu.key(KeyCode::DownArrow);
    menu.key(KeyCode::DownArrow);
    EXPECT_EQ(&menu.focus.focused()->gameObject(), menu.find("Canvas/SettingsPanel/Box/Music"));
    menu.key(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(menu.keys.GetFloat("Music"), 0.5f);
    menu.key(KeyCode::Escape);  // the settings panel's close control
    EXPECT_FALSE(menu.shown("Canvas/SettingsPanel"));
    // Back to the menu later in the same run: the sliders stay where they were.
    menu.load("Pl_mainmenu");
    EXPECT_FLOAT_EQ(slider("Music"), 0.5f);
    EXPECT_EQ(slider("Sound"), 0.0f);
    EXPECT_FLOAT_EQ(menu.keys.GetFloat("Music"), 0.5f);
    EXPECT_FLOAT_EQ(menu.controller<AudioSource>("Audio/Music")->volume, 0.5f);
}

TEST_F(MainMenuScreen, TheSettingsChooseTheSteeringAndStepThroughTheGraphicsLevels) {
    menu.load("Pl_mainmenu");
    menu.tap("Canvas/Settings");
    auto label = [&](const std::string& button) {
        return menu.controller<Text>("Canvas/SettingsPanel/Box/" + button + "/Label")->text;
    };
    EXPECT_EQ(label("Steering"), "STEERING: AUTOMATIC");
    EXPECT_EQ(label("Graphics"), "GRAPHICS: auto");
    // From the device default the steering goes to classic, then back to direct.
    menu.tap("Canvas/SettingsPanel/Box/Steering");
    EXPECT_EQ(menu.keys.GetString("SteeringScheme"), "classic");
    EXPECT_EQ(label("Steering"), "STEERING: CLASSIC");
    menu.tap("Canvas/SettingsPanel/Box/Steering");
    EXPECT_EQ(menu.keys.GetString("SteeringScheme"), "direct");
    // The graphics control steps through every level and round to automatic again.
    for (const char* level : {"low", "medium", "high", "auto"}) {
        menu.tap("Canvas/SettingsPanel/Box/Graphics");
        EXPECT_EQ(menu.keys.GetString("GraphicsQuality"), level);
        EXPECT_EQ(label("Graphics"), std::string("GRAPHICS: ") + level);
    }
    // A word the window does not know counts as automatic, so the next press is low.
    menu.keys.SetString("GraphicsQuality", "ultra");
    menu.tap("Canvas/SettingsPanel/Box/Graphics");
    EXPECT_EQ(menu.keys.GetString("GraphicsQuality"), "low");
}

TEST_F(MainMenuScreen, CoinsBalanceAndTheExitQuestion) {
    menu.keys.SetInt("TotalEarning", 7);
    menu.load("Pl_mainmenu");
    EXPECT_EQ(menu.text("Canvas/Balance/Amount"), "7");
    // The coins button pays 50 for a video watched to its end, nothing for one skipped.
    menu.tap("Canvas/FreeCoins");
    menu.watchRewardedVideo(false);
    EXPECT_EQ(menu.keys.GetInt("TotalEarning"), 7);
    menu.tap("Canvas/FreeCoins");
    menu.watchRewardedVideo(true);
    EXPECT_EQ(menu.keys.GetInt("TotalEarning"), 57);
    EXPECT_EQ(menu.text("Canvas/Balance/Amount"), "57");
    menu.controller<MainMenuScript_Quarv>("MainMenu")->AddCoins(100);
    EXPECT_EQ(menu.keys.GetInt("TotalEarning"), 157);
    // Esc asks before the program ends; no keeps playing, yes ends it.
    menu.key(KeyCode::Escape);
    EXPECT_TRUE(menu.shown("Canvas/ExitPanel"));
    menu.tap("Canvas/ExitPanel/Box/No");
    EXPECT_FALSE(menu.shown("Canvas/ExitPanel"));
    EXPECT_FALSE(menu.engine.quitRequested());
    menu.tap("Canvas/Exit");
    menu.tap("Canvas/ExitPanel/Box/Yes");
    EXPECT_TRUE(menu.engine.quitRequested());
}

TEST_F(MainMenuScreen, StorePagesOpenTheirSetAddressesThroughTheDesktop) {
    std::vector<std::vector<std::string>> launched;
    UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    GameSettings::Set(GameSettings::kRateUsAddress, "https://store.example/rate?id=snapjaw");
    GameSettings::Set(GameSettings::kMoreGamesAddress, "https://store.example/developer?id=snapjaw");
    menu.load("Pl_mainmenu");
    auto* script = menu.controller<MainMenuScript_Quarv>("MainMenu");
    menu.tap("Canvas/RateUs");
    menu.tap("Canvas/MoreGames");
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0].back(), "https://store.example/rate?id=snapjaw");
    EXPECT_EQ(launched[1].back(), "https://store.example/developer?id=snapjaw");
    // A missing or unsafe address opens nothing and says why in the log.
    GameSettings::Set(GameSettings::kRateUsAddress, "");
    GameSettings::Set(GameSettings::kMoreGamesAddress, "file:///etc/passwd");
    script->RateUS();
    script->MoreGames();
    EXPECT_EQ(launched.size(), 2u);
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(MainMenuScreen, PlayGoesOnToPlayerSelectionAfterASecond) {
    menu.load("Pl_mainmenu");
    menu.tap("Canvas/Play");
    EXPECT_TRUE(menu.shown("Canvas/LoadingImage"));
    menu.run(0.9);
    EXPECT_EQ(menu.scene(), "Pl_mainmenu");
    menu.run(0.2);
    EXPECT_EQ(menu.scene(), "PlayerSelection");
}

TEST_F(MainMenuScreen, OneOfTheThreeAnimalsIsOnShowAndTheStageCanBePainted) {
    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Random::InitState(seed);
        menu.load("Pl_mainmenu");
        int a = menu.controller<Maincarcodile_Main>("MainMenu")->a;
        ASSERT_GE(a, 0);
        ASSERT_LE(a, 2);
        seen.insert(a);
        int shownModels = 0;
        for (const char* m : {"Models/Crocodile", "Models/BigCat", "Models/Deer"}) shownModels += menu.shown(m);
        EXPECT_EQ(shownModels, 1);
    }
    EXPECT_EQ(seen.size(), 3u);
    menu.tap("Canvas/Paint/Grass");
    EXPECT_EQ(menu.controller<MeshRenderer>("Stage")->sharedMaterial()->name, "materials/grass");
}

TEST(SceneNames, ALoadOfANameNotInTheBuildLogsOneLineAndKeepsTheScene) {
    test::MenuLog log;
    test::MenuScene menu;
    menu.load("Hub");
    for (const char* name : {"GamePlay", "FirstFinalTrack_RGK"}) {
        log.errors.clear();
        EXPECT_FALSE(SceneManager::LoadScene(name));
        EXPECT_EQ(SceneManager::LoadSceneAsync(name), nullptr);
        menu.frames(2);
        EXPECT_EQ(menu.scene(), "Hub");
        ASSERT_EQ(log.errors.size(), 2u) << name;  // one for each load
        EXPECT_NE(log.errors[0].find(name), std::string::npos);
    }
    // A control that names a scene the build lacks leaves the screen running.
    Async_Loading::scenename = "FirstFinalTrack_RGK";
    log.errors.clear();
    menu.find("Canvas/LoadingPanel")->SetActive(true);
    menu.run(1.5);
    EXPECT_EQ(menu.scene(), "Hub");
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_FALSE(menu.shown("Canvas/LoadingPanel"));  // the hub stays usable
    EXPECT_TRUE(menu.interactable("Canvas/Missions"));
}

TEST(HubScreen, LeadsIntoTheObjectiveFlowAndPlaysWithKeys) {
    test::MenuScene menu;
    menu.load("Hub");
    EXPECT_FALSE(ScreenWake::KeepAwake());
    menu.key(KeyCode::DownArrow);  // the first key shows the focus on the top button
    EXPECT_EQ(&menu.focus.focused()->gameObject(), menu.find("Canvas/Missions"));
    menu.key(KeyCode::DownArrow);
    EXPECT_EQ(&menu.focus.focused()->gameObject(), menu.find("Canvas/Rampage"));
    menu.key(KeyCode::UpArrow);
    menu.key(KeyCode::Return);
    menu.run(1.2);
    EXPECT_EQ(menu.scene(), "Pl_mainmenu");
}

}  // namespace
}  // namespace sj
