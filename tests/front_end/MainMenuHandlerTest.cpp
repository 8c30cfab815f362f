// The simple main menu: its panels, balance text and exit, and the two loads of scenes
// the game does not ship, which must leave the menu running.
#include <gtest/gtest.h>

#include "front_end/BuildOrderLoadControl.h"
#include "front_end/FrontEndClasses.h"
#include "front_end/MainMenuHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TimeState.h"
#include "platform/media/AudioListener.h"
#include "platform/store/SavedKeys.h"
#include "platform/ui/UiClasses.h"

namespace sj {
namespace {

// Builds a small program in memory, four scenes with a hand-made menu canvas, and drives
// MainMenuHandler and BuildOrderLoadControl through it. Each test calls open(), which loads the
// menu, runs one frame and refreshes the menu pointer. The test then calls the handler or the
// control directly and advances frames so that requested loads take effect. Saved keys, the log
// sink and the handler's instance are process-wide state, so SetUp points the first two at the
// fixture and TearDown clears all three.
class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        registerUiClasses();
        registerFrontEndClasses();
        SavedKeys::SetCurrent(&keys);
        // The sink captures this and keeps only error lines, so TearDown has to remove it before
        // the fixture is destroyed.
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
        // The order of these calls sets the build indexes: First is 0, mainmenu 1, TruckSelection
        // 2 and PlayerSelection 3. open() and the build-order test depend on them.
        engine.scenes().addScene("First", [](Engine& e, ObjectTree& t) { root(e, t, "FirstRoot"); });
        engine.scenes().addScene("mainmenu", [](Engine& e, ObjectTree& t) { buildMenu(e, t); });
        engine.scenes().addScene("TruckSelection", [](Engine& e, ObjectTree& t) { root(e, t, "TruckRoot"); });
        engine.scenes().addScene("PlayerSelection", [](Engine& e, ObjectTree& t) { root(e, t, "PlayerRoot"); });
    }
    void TearDown() override {
        Log::SetSink({});
        SavedKeys::SetCurrent(nullptr);
        // The static handle outlives the engine of one test, so it is cleared to keep the next
        // test from starting with an old menu.
        MainMenuHandler::_instance = nullptr;
    }

    // Ownership moves into the tree's objects list, while roots holds only the raw pointer; the
    // returned pointer is therefore good for as long as the tree keeps the object.
    static GameObject* root(Engine& e, ObjectTree& t, const std::string& name) {
        auto o = e.makeDetachedObject(name);
        GameObject* raw = o.get();
        t.roots.push_back(raw);
        t.objects.push_back(std::move(o));
        return raw;
    }
    // A child is owned by the tree like a root but is not listed in roots; it is reached through
    // its parent's transform.
    static GameObject* child(Engine& e, ObjectTree& t, GameObject* parent, const std::string& name, bool active) {
        auto o = e.makeDetachedObject(name);
        GameObject* raw = o.get();
        raw->transform().SetParent(&parent->transform(), false);
        raw->SetActive(active);
        t.objects.push_back(std::move(o));
        return raw;
    }
    static void buildMenu(Engine& e, ObjectTree& t) {
        GameObject* canvas = root(e, t, "Canvas");
        auto* m = canvas->AddComponent<MainMenuHandler>();
        for (const char* name : {"Help", "Settings", "Exit"}) m->Menus.push_back(child(e, t, canvas, name, false));
        m->loadingScreen = child(e, t, canvas, "Loading", false);
        m->currency = child(e, t, canvas, "Balance", true)->AddComponent<Text>();
        auto* next = child(e, t, canvas, "Play", true)->AddComponent<BuildOrderLoadControl>();
        // The control and the handler share one loading panel, so shown("Loading") answers for
        // both.
        next->loadingPanel = m->loadingScreen;
    }
    // Replaces the scene, so pointers taken from an earlier visit must be fetched again. A failed
    // assertion here returns from this helper only, not from the calling test.
    void open() {
        ASSERT_EQ(engine.scenes().loadNow(1), "");
        engine.frame(0.02);
        menu = engine.find("Canvas")->GetComponent<MainMenuHandler>();
    }
    // Reads the panel's own active flag and ignores its parents.
    bool shown(const std::string& name) { return engine.find("Canvas/" + name)->activeSelf(); }

    SavedKeys keys;
    Engine engine;
    std::vector<std::string> errors;
    MainMenuHandler* menu = nullptr;
};

TEST_F(Menu, CreationRunsTheClockAndTheSoundAndTheBalanceFollowsTotalEarning) {
    // These statics are set to wrong values first, so the checks pass only if creating the menu
    // resets them.
    Time::setTimeScale(0);
    AudioListener::volume = 0.2f;
    AudioListener::pause = true;
    keys.SetInt("TotalEarning", 640);
    // A second, different amount proves which key feeds the text: 640 must show, not 90.
    keys.SetInt("Coins", 90);
    open();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(AudioListener::volume, 1.0f);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_EQ(menu->currency->text, "640");
    keys.SetInt("TotalEarning", 700);
    engine.frame(0.02);
    EXPECT_EQ(menu->currency->text, "700");
}

TEST_F(Menu, EnableMenuTogglesAShownPanelAndOtherwiseShowsOnlyThatOne) {
    open();
    struct Step {
        const char* panel;
        bool help, settings, exit;
    };
    // The steps build on each other: Settings is still shown when Exit is asked for, and must
    // close. The last step leaves Help shown for the checks below.
    const Step steps[] = {
        {"Canvas/Settings", false, true, false},
        {"Canvas/Exit", false, false, true},
        {"Canvas/Exit", false, false, false},  // shown: hidden again
        {"Canvas/Help", true, false, false},
    };
    for (const Step& s : steps) {
        menu->EnableMenu(std::string(s.panel));
        EXPECT_EQ(shown("Help"), s.help) << s.panel;
        EXPECT_EQ(shown("Settings"), s.settings) << s.panel;
        EXPECT_EQ(shown("Exit"), s.exit) << s.panel;
    }
    // Hiding a shown panel leaves a panel shown by other means alone.
    engine.find("Canvas/Settings")->SetActive(true);
    menu->EnableMenu(std::string("Canvas/Help"));
    EXPECT_FALSE(shown("Help"));
    EXPECT_TRUE(shown("Settings"));
    EXPECT_TRUE(errors.empty());
    menu->EnableMenu(std::string("Canvas/Nowhere"));
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Menu, LoadsOfScenesNotInTheBuildLogOneLineAndTheMenuKeepsRunning) {
    open();
    for (const char* load : {"delay", "SelectCarAndGo"}) {
        SCOPED_TRACE(load);
        errors.clear();
        // Calls the operation by its name; an empty result means the call itself succeeded.
        ASSERT_EQ(menu->callOperation(load, {}), "");
        // Ten frames give a delayed load time to run, and the exact count below also shows that
        // the error is not repeated on each frame.
        for (int i = 0; i < 10; ++i) engine.frame(0.02);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("not in the build"), std::string::npos) << errors[0];
        EXPECT_EQ(engine.scenes().activeScene().name, "mainmenu");
        EXPECT_FALSE(shown("Loading"));  // no loading screen over a load that never comes
        EXPECT_FALSE(engine.quitRequested());
    }
    // errors is cleared at the start of each pass, so this line comes from SelectCarAndGo, the
    // last one.
    EXPECT_NE(errors[0].find("FirstFinalTrack_RGK"), std::string::npos);
}

TEST_F(Menu, StartShowsTheLoadingScreenAndGoesToPlayerSelection) {
    open();
    menu->StarButton();
    EXPECT_TRUE(shown("Loading"));
    // The loading screen appears within the call, but the scene changes only when a frame runs.
    engine.frame(0.02);
    EXPECT_EQ(engine.scenes().activeScene().name, "PlayerSelection");
}

TEST_F(Menu, QuitEndsTheProgram) {
    open();
    menu->QuitGame();
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(Menu, InstanceFindsTheMenuOfTheOpenSceneAndForgetsOneThatIsGone) {
    // Scene 0 holds no handler, so the lookup has nothing to find and must give null.
    ASSERT_EQ(engine.scenes().loadNow(0), "");
    EXPECT_EQ(MainMenuHandler::Instance(), nullptr);
    open();
    MainMenuHandler* first = MainMenuHandler::Instance();
    EXPECT_EQ(first, menu);
    EXPECT_EQ(MainMenuHandler::_instance.get(), menu);
    open();  // a new visit: the old menu is gone
    EXPECT_EQ(MainMenuHandler::Instance(), engine.find("Canvas")->GetComponent<MainMenuHandler>());
}

TEST_F(Menu, PlayGoesToTheSceneAfterTheMenuInBuildOrder) {
    open();
    auto* play = engine.find("Canvas/Play")->GetComponent<BuildOrderLoadControl>();
    play->Load();
    EXPECT_TRUE(shown("Loading"));
    engine.frame(0.02);
    EXPECT_EQ(engine.scenes().activeScene().name, "TruckSelection");

    // An index past the build: logged, the panel stays down and the menu runs on.
    open();
    // open() built a new canvas, so the earlier play pointer belongs to a scene that is gone.
    play = engine.find("Canvas/Play")->GetComponent<BuildOrderLoadControl>();
    // Four scenes are registered, so the valid indexes are 0 to 3 and 9 is out of range.
    play->buildIndex = 9;
    errors.clear();
    play->Load();
    engine.frame(0.02);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(shown("Loading"));
    EXPECT_EQ(engine.scenes().activeScene().name, "mainmenu");
}

}  // namespace
}  // namespace sj
