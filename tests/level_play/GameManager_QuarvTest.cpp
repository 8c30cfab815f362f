// The kill-target level controller: the level set up from the saved choice, the count of
// kills, the win and its pay, the chosen animal and the panel controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_play/GameManager_Quarv.h"
#include "level_play/LevelPlayClasses.h"
#include "platform/core/Engine.h"
#include "platform/core/TimeState.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaClasses.h"
#include "platform/store/Prefs.h"
#include "platform/store/SavedKeys.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiClasses.h"

namespace sj::test {
namespace {

// Builds a small scene around GameManager_Quarv, runs its first frame and checks what the
// controller switched on, wrote and paid. A test writes the saved keys first and then calls
// start(), because the controller takes its setup from them. A kill is imitated by lowering target
// directly, and the controller reacts to it in the next frame. The saved keys belong to the
// fixture and outlast a scene unload, so tests that loop over cases rewrite the keys they depend
// on. The time scale is global, so tests that win or pause set it back to 1.
class KillTargetLevel : public ::testing::Test {
protected:
    KillTargetLevel() {
        registerUiClasses();
        registerMediaClasses();
        registerLevelPlayClasses();
        SavedKeys::SetCurrent(&keys);
    }
    // Runs before the members are destroyed, so the current store does not go on pointing at a
    // dead keys object.
    ~KillTargetLevel() override { SavedKeys::SetCurrent(nullptr); }

    GameObject* hidden(const std::string& name, Transform* parent = nullptr) {
        GameObject* o = engine.createObject(name, parent);
        o->SetActive(false);
        return o;
    }
    // Builds the scene with the saved keys as they are, and runs its first frame.
    void start(int sceneTarget = 0) {
        // The object stays inactive while the fields are filled and is switched on last, so the
        // controller first runs with its references in place.
        GameObject* level = hidden("GameManager");
        manager = level->AddComponent<GameManager_Quarv>();
        // Saved level n is found at index n - 1.
        for (int n = 1; n <= 20; ++n) manager->levels.emplace_back(hidden("Level" + std::to_string(n)));
        for (const char* e : {"Beach", "CityEnvironment", "Island_1", "Island_2", "Island_3"})
            environments.push_back(hidden(e));
        // The indexes follow the order of the name list above; changing one means changing the
        // other.
        manager->Beach = environments[0];
        manager->CityEnvironment = environments[1];
        manager->Island_1 = environments[2];
        manager->Island_2 = environments[3];
        manager->Island_3 = environments[4];
        for (int i = 0; i < 4; ++i) manager->Animals.emplace_back(hidden("Animal" + std::to_string(i)));
        manager->objectivePanel = hidden("Objective");
        // The manager gets no pointer to this text. Its place under objectivePanel is the link by
        // which the controller can reach it.
        objective = engine.createObject("Text", &manager->objectivePanel->transform())->AddComponent<Text>();
        manager->pausePanel = hidden("Pause");
        manager->successPanel = hidden("Success");
        manager->killText = engine.createObject("Kills")->AddComponent<Text>();
        // A marker no level would write, so a test can tell an untouched counter from one that
        // shows 0.
        manager->killText->text = "-";
        music = engine.createObject("Music")->AddComponent<AudioSource>();
        manager->bgmusic = music;
        // Just the value the scene starts with; a valid saved level replaces it, as the table test
        // shows with 0.
        manager->target = sceneTarget;
        level->SetActive(true);
        engine.frame(0.02);
    }
    void frame() { engine.frame(0.02); }
    std::vector<std::string> activeEnvironments() const {
        std::vector<std::string> on;
        for (GameObject* e : environments)
            if (e->activeSelf()) on.push_back(e->name);
        return on;
    }
    int activeLevels() const {
        int n = 0;
        for (const auto& l : manager->levels) n += l->activeSelf();
        return n;
    }

    SavedKeys keys;
    Engine engine;
    GameManager_Quarv* manager = nullptr;
    std::vector<GameObject*> environments;
    Text* objective = nullptr;
    AudioSource* music = nullptr;
};

TEST_F(KillTargetLevel, EachLevelSetsItsTargetEnvironmentAndObjective) {
    struct Row {
        int target;
        const char* environment;
        const char* objective;
    };
    // Row n - 1 belongs to level n. The wording is compared exactly, with "person" up to level 6
    // and "persons" from level 7 on.
    const Row table[20] = {
        {1, "Beach", "Kill one person."},
        {2, "Beach", "Kill two person."},
        {3, "Beach", "Kill three person."},
        {4, "Beach", "Kill four person."},
        {5, "Beach", "Kill five person."},
        {5, "Beach", "Kill five person."},
        {2, "Beach", "Kill two persons."},
        {7, "Beach", "Kill seven persons."},
        {7, "Beach", "Kill seven persons."},
        {10, "Beach", "Kill ten persons."},
        {2, "CityEnvironment", "Kill two persons."},
        {2, "CityEnvironment", "Kill two persons."},
        {3, "CityEnvironment", "Kill three persons."},
        {4, "CityEnvironment", "Kill four persons."},
        {5, "CityEnvironment", "Kill five persons."},
        {2, "Island_1", "Kill two persons."},
        {2, "Island_2", "Kill two persons."},
        {3, "Island_3", "Kill three persons."},
        {4, "Island_2", "Kill four persons."},
        {5, "Island_3", "Kill five persons."},
    };
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const Row& row = table[n - 1];
        engine.unloadScene();
        // start() appends to this list and then reads indexes 0 to 4, so leftovers would wire the
        // new manager to objects of the unloaded scene.
        environments.clear();
        Prefs::SetInt("levelselected", n);
        start();
        EXPECT_EQ(manager->target, row.target);
        EXPECT_EQ(manager->killText->text, std::to_string(row.target));
        EXPECT_EQ(activeEnvironments(), std::vector<std::string>{row.environment});
        // Together with the next check this proves that the chosen level is on and the other 19
        // are off.
        EXPECT_EQ(activeLevels(), 1);
        EXPECT_TRUE(manager->levels[static_cast<size_t>(n - 1)]->activeSelf());
        EXPECT_TRUE(manager->objectivePanel->activeSelf());
        EXPECT_EQ(objective->text, row.objective);
    }
}

TEST_F(KillTargetLevel, LevelEightCountsDownThenPaysAndOpensTheNextLevel) {
    Prefs::SetInt("levelselected", 8);
    Prefs::SetInt("level", 8);
    Prefs::SetInt("Coins", 50);
    start();
    manager->OnPlay();
    EXPECT_FALSE(manager->objectivePanel->activeSelf());
    // Level 8 starts at 7. The text is read before each removal, so it runs from 7 to 1, and the
    // seventh pass brings the count to 0 and wins within its own frame.
    for (int left = 7; left > 0; --left) {
        EXPECT_EQ(manager->killText->text, std::to_string(left));
        manager->target -= 1;  // a person removed
        frame();
    }
    // 50 saved coins plus 200 for the win.
    EXPECT_EQ(Prefs::GetInt("Coins"), 250);
    EXPECT_EQ(Prefs::GetInt("level"), 9);
    EXPECT_TRUE(manager->successPanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    // The win leaves the count at 1 instead of 0, and the frames that follow bring no second win.
    EXPECT_EQ(manager->target, 1);
    frame();
    frame();
    EXPECT_EQ(Prefs::GetInt("Coins"), 250);  // paid once
    EXPECT_EQ(manager->killText->text, "1");
    Time::setTimeScale(1);
}

TEST_F(KillTargetLevel, AWinNeverLowersTheOpenLevelAndTheLastOneOpensNothing) {
    struct Case {
        int won, openBefore, openAfter;
    };
    // The open level becomes the higher of its old value and the won level plus one: winning 3
    // gives 4 over a saved 3 or 0, but leaves 10 alone. Winning 20 changes nothing, even when the
    // saved value is 5.
    const Case cases[] = {{3, 10, 10}, {3, 3, 4}, {3, 0, 4}, {19, 19, 20}, {20, 20, 20}, {20, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.won) + " with " + std::to_string(c.openBefore));
        engine.unloadScene();
        environments.clear();
        Prefs::SetInt("levelselected", c.won);
        Prefs::SetInt("level", c.openBefore);
        Prefs::SetInt("Coins", 0);
        start();
        manager->target = 0;
        frame();
        EXPECT_EQ(Prefs::GetInt("level"), c.openAfter);
        EXPECT_EQ(Prefs::GetInt("Coins"), 200);
        // The win stopped time, and unloading the scene is not relied on to start it again for the
        // next case.
        Time::setTimeScale(1);
    }
}

TEST_F(KillTargetLevel, TwoRemovalsInOneFrameWinOneFrameLaterAndPayOnce) {
    Prefs::SetInt("levelselected", 1);
    start();
    ASSERT_EQ(manager->target, 1);
    // Takes the count from 1 to -1. The first frame only raises it to 0, and the second finds the
    // 0 and wins.
    manager->target -= 2;
    frame();
    EXPECT_EQ(manager->target, 0);  // clamped, not yet won
    EXPECT_FALSE(manager->successPanel->activeSelf());
    EXPECT_EQ(Prefs::GetInt("Coins"), 0);
    frame();
    EXPECT_TRUE(manager->successPanel->activeSelf());
    EXPECT_EQ(Prefs::GetInt("Coins"), 200);
    // No "level" was saved, so it counts as 0 and winning level 1 opens level 2.
    EXPECT_EQ(Prefs::GetInt("level"), 2);
    frame();
    EXPECT_EQ(Prefs::GetInt("Coins"), 200);
    Time::setTimeScale(1);
}

TEST_F(KillTargetLevel, TheSavedAnimalIsTheOnlyOneSwitchedOn) {
    // The values 4 and -1 match none of the four animals, so all of them must stay off.
    for (int bike : {0, 1, 2, 3, 4, -1}) {
        SCOPED_TRACE(bike);
        engine.unloadScene();
        environments.clear();
        Prefs::SetInt("Bike", bike);
        Prefs::SetFloat("Sounds", 0.25f);
        // No "levelselected" is written in this test, so the animal and the music volume are
        // applied without a chosen level.
        start();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(manager->Animals[static_cast<size_t>(i)]->activeSelf(), i == bike);
        EXPECT_FLOAT_EQ(music->volume, 0.25f);
    }
}

TEST_F(KillTargetLevel, WithoutAChosenLevelNothingIsSetUpAndNothingIsWon) {
    // Levels run from 1 to 20; these values are just below, just above and negative.
    for (int n : {0, 21, -3}) {
        SCOPED_TRACE(n);
        engine.unloadScene();
        environments.clear();
        Prefs::SetInt("levelselected", n);
        Prefs::SetInt("Coins", 0);
        // The count is 0 from the start, yet that must not pass for a win when no level was set
        // up.
        start(/*sceneTarget=*/0);
        frame();
        EXPECT_TRUE(manager->objectivePanel->activeSelf());
        EXPECT_TRUE(activeEnvironments().empty());
        EXPECT_EQ(activeLevels(), 0);
        EXPECT_EQ(objective->text, "");
        EXPECT_EQ(manager->killText->text, "-");
        EXPECT_FALSE(manager->successPanel->activeSelf());
        EXPECT_EQ(Prefs::GetInt("Coins"), 0);
        manager->target = -4;
        frame();
        EXPECT_EQ(manager->target, 0);  // still kept from going below zero
    }
}

TEST_F(KillTargetLevel, ThePanelControlsPauseResumeAndShowOrHideByPath) {
    Prefs::SetInt("levelselected", 2);
    start();
    manager->PauseBtn();
    EXPECT_TRUE(manager->pausePanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    manager->ResumeBtn();
    EXPECT_FALSE(manager->pausePanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);

    GameObject* help = hidden("Help");
    // Help is switched off at this point, so the lookup by path has to find inactive objects too.
    manager->SetActiveTrue("Help");
    EXPECT_TRUE(help->activeSelf());
    // Stops time by hand to show that SetActiveFalse also sets it running again, besides hiding
    // the object.
    Time::setTimeScale(0);
    manager->SetActiveFalse("Help");
    EXPECT_FALSE(help->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    manager->SetActiveTrue("Nowhere/At/All");  // a path that leads nowhere does nothing
    manager->SetActiveFalse("Objective");       // the briefing closed this way
    EXPECT_FALSE(manager->objectivePanel->activeSelf());

    // Called directly with the count still above zero: it shows the panel and stops time without
    // waiting for a win.
    manager->SuccessMethod();
    EXPECT_TRUE(manager->successPanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    Time::setTimeScale(1);
}

}  // namespace
}  // namespace sj::test
