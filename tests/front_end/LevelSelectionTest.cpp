// The shipped level-selection screen of the objective flow.
#include <gtest/gtest.h>

#include "MenuSceneKit.h"
#include "front_end/Async_Loading.h"
#include "front_end/LevelSelection.h"
#include "platform/core/TimeState.h"
#include "platform/packages/ScalePulse.h"

namespace sj {
namespace {

// Path prefix of a level's holder. The number appended starts at 0, so the fifteen levels run from
// Level0 to Level14.
const std::string kHolders = "Canvas/Levels/Level";

// Opens the shipped screen and reads it back through menu. Keys must be written before open(), as
// the screen takes mode and progress from them when it loads. open() without a number loads the
// scene; open(level) asks whether that level's Open object is shown.
class LevelSelectionScreen : public ::testing::Test {
protected:
    void open() {
        menu.load("LevelSelection");
        screen = menu.controller<LevelSelection>("LevelSelection");
        ASSERT_NE(screen, nullptr);
    }
    bool open(int level) { return menu.shown(kHolders + std::to_string(level) + "/Open"); }
    bool marker(int level) { return menu.shown(kHolders + std::to_string(level) + "/Next"); }
    bool pulsing(int level) {
        return menu.find(kHolders + std::to_string(level))->GetComponent<ScalePulse>()->isPulsing();
    }
    test::MenuLog log;  // the gameplay scenes a play starts are not built in these tests
    test::MenuScene menu;
    LevelSelection* screen = nullptr;
};

// The stored number is the highest open level, not a count: 4 opens levels 0 to 4 and puts the
// marker on 5. With 14, the last level, there is no marker.
TEST_F(LevelSelectionScreen, OpensTheLevelsWonSoFarAndMarksTheNextOne) {
    struct Case {
        int mode;
        int stored;  // -1: absent
        int markerAt;  // -1: none
    };
    // The rows share one key store, so the absent row for mode 0 must come before the row that
    // stores 14 for the same mode.
    for (Case c : {Case{0, -1, 1}, Case{1, 4, 5}, Case{2, 13, 14}, Case{0, 14, -1}}) {
        SCOPED_TRACE(c.stored);
        menu.keys.SetInt("Mode", c.mode);
        const std::string key = "UnlockedLevel" + std::to_string(c.mode);
        if (c.stored >= 0) menu.keys.SetInt(key, c.stored);
        open();
        const int highest = c.stored < 0 ? 0 : c.stored;
        EXPECT_TRUE(menu.keys.HasKey(key));  // the first visit creates the mode's progress
        EXPECT_EQ(menu.keys.GetInt(key), highest);
        EXPECT_EQ(screen->unlockLevelNum, highest);
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(open(i), i <= highest) << i;
            EXPECT_EQ(menu.interactable(kHolders + std::to_string(i)), i <= highest) << i;
            EXPECT_EQ(marker(i), i == c.markerAt) << i;
        }
    }
}

TEST_F(LevelSelectionScreen, AClosedLevelPulsesButIsNotChosen) {
    // Opens levels 0 to 2. Mode is left unset, which counts as mode 0, hence this key and
    // Mode0Gameplay below.
    menu.keys.SetInt("UnlockedLevel0", 2);
    open();
    menu.tap(kHolders + "1");
    EXPECT_EQ(menu.keys.GetInt("Level"), 1);
    EXPECT_TRUE(pulsing(1));
    screen->LoadLevel(5);  // closed: its button takes no tap, but a call still pulses it
    EXPECT_TRUE(pulsing(5));
    EXPECT_FALSE(pulsing(1));
    EXPECT_EQ(menu.keys.GetInt("Level"), 1);
    // Play starts the level chosen before, behind the loader.
    menu.tap("Canvas/Play");
    EXPECT_EQ(Async_Loading::scenename, "Mode0Gameplay");
    EXPECT_TRUE(menu.shown("Canvas/LoadingPanel"));
}

TEST_F(LevelSelectionScreen, PlayStartsTheGameplaySceneOfTheMode) {
    struct Case {
        int mode;
        const char* scene;  // nullptr: nothing starts
    };
    for (Case c : {Case{0, "Mode0Gameplay"}, Case{1, "Mode1Gameplay"}, Case{2, "Mode2Gameplay"}, Case{3, nullptr},
                   Case{-1, nullptr}}) {
        SCOPED_TRACE(c.mode);
        menu.keys.SetInt("Mode", c.mode);
        // scenename is static and keeps its value from case to case; the placeholder word shows
        // that modes 3 and -1 leave it alone.
        Async_Loading::scenename = "unchanged";
        open();
        screen->Play();
        EXPECT_EQ(Async_Loading::scenename, c.scene ? c.scene : "unchanged");
        EXPECT_EQ(menu.shown("Canvas/LoadingPanel"), c.scene != nullptr);
    }
}

// Five is the threshold: progress 4 in mode 0 announces nothing, 5 opens mode 1. The progress that
// counts is that of the current mode, so mode 1 with 5 and 4 stays silent although mode 0 has
// reached five.
TEST(LevelSelectionModes, EnoughProgressAnnouncesTheNextModeOnce) {
    struct Case {
        int mode, level0, level1;
        const char* message;  // nullptr: nothing announced
        int unlockMode1, unlockMode2;
    };
    const Case cases[] = {
        {0, 4, 0, nullptr, 0, 0},
        {0, 5, 0, "WILD HUNTING MODE IS UNLOCKED ", 1, 0},
        {1, 5, 4, nullptr, 0, 0},  // mode 1's own progress counts in mode 1
        {1, 0, 5, "STEALTH MODE IS UNLOCKED ", 0, 1},
        {2, 9, 9, nullptr, 0, 0},  // mode 2 opens nothing further
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 100 + c.level0 * 10 + c.level1);
        test::MenuLog log;
        // A new scene kit with its own keys for each case, since an unlock key written by one
        // would silence a later one.
        test::MenuScene fresh;
        fresh.keys.SetInt("Mode", c.mode);
        fresh.keys.SetInt("UnlockedLevel0", c.level0);
        fresh.keys.SetInt("UnlockedLevel1", c.level1);
        fresh.load("LevelSelection");
        EXPECT_EQ(fresh.shown("Canvas/ModeUnlocked"), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(fresh.text("Canvas/ModeUnlocked/Box/Message"), c.message);
        }
        EXPECT_EQ(fresh.keys.GetInt("UnlockMode1"), c.unlockMode1);
        EXPECT_EQ(fresh.keys.GetInt("UnlockMode2"), c.unlockMode2);
        if (!c.message) continue;
        fresh.tap("Canvas/ModeUnlocked/Box/Close");
        EXPECT_FALSE(fresh.shown("Canvas/ModeUnlocked"));
        // The next visit announces nothing: the key is already written.
        fresh.load("LevelSelection");
        EXPECT_FALSE(fresh.shown("Canvas/ModeUnlocked"));
    }
}

TEST_F(LevelSelectionScreen, FreeCoinsArePaidAtOnceEveryPress) {
    menu.keys.SetInt("TotalEarning", 20);
    open();
    EXPECT_EQ(menu.text("Canvas/Balance/Amount"), "20");
    menu.tap("Canvas/FreeCoins");
    menu.tap("Canvas/FreeCoins");
    // Two presses of 500 on top of 20. The label is checked as well, as it must follow the store
    // without a reload.
    EXPECT_EQ(menu.keys.GetInt("TotalEarning"), 1020);
    EXPECT_EQ(menu.text("Canvas/Balance/Amount"), "1020");
}

TEST_F(LevelSelectionScreen, TheMarkerOpensTheNextLevelUntilTheLastOne) {
    menu.keys.SetInt("Mode", 1);
    menu.keys.SetInt("UnlockedLevel1", 3);
    open();
    menu.tap(kHolders + "4/Next");
    menu.frames(1);  // the screen is set up anew
    EXPECT_EQ(menu.keys.GetInt("UnlockedLevel1"), 4);
    // The tap made the screen load again, so the old controller pointer must not be used any more.
    screen = menu.controller<LevelSelection>("LevelSelection");
    EXPECT_EQ(screen->unlockLevelNum, 4);
    EXPECT_TRUE(open(4));
    EXPECT_TRUE(marker(5));

    menu.keys.SetInt("UnlockedLevel1", 14);
    open();
    // Called directly because no marker is shown at 14 to tap. The number must stay, as no level
    // lies above 14.
    screen->UnlockNextLevel();
    menu.frames(1);
    EXPECT_EQ(menu.keys.GetInt("UnlockedLevel1"), 14);
}

TEST_F(LevelSelectionScreen, ComingFromAPausedGameRunsAndBackGoesToModeSelection) {
    // Stopped before the load, so the running clock afterwards comes from opening the screen.
    Time::setTimeScale(0);
    open();
    EXPECT_EQ(Time::timeScale(), 1);
    menu.key(KeyCode::Escape);  // the back control
    EXPECT_EQ(menu.scene(), "Pl_ModeSelecton");
}

}  // namespace
}  // namespace sj
