// Level selection of the kill-target flow: which of the twenty levels open, the
// environment panels, and the ten-second bar in front of the gameplay scene.
#include <gtest/gtest.h>

#include "front_end/FrontEndClasses.h"
#include "front_end/LevelSelection_Quarv.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TimeState.h"
#include "platform/store/SavedKeys.h"
#include "platform/ui/UiClasses.h"

namespace sj {
namespace {

// Fixture with its own key store and an engine holding three small stand-alone scenes, so no
// shipped content is read. A test writes its keys first and then calls open(), which builds the
// screen and runs one frame of it; the saved level is taken up at that point, so a key written
// later does not change which levels are open.
class LevelsByEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        registerUiClasses();
        registerFrontEndClasses();
        // The current store is a process-wide pointer into this fixture. TearDown clears it before
        // keys is destroyed, or it would dangle.
        SavedKeys::SetCurrent(&keys);
        // Scenes take their build positions in the order they are added: TruckSelection 0,
        // lvlselection 1, gameplay 2. open() loads position 1, so a scene added in front would
        // make it load another screen.
        engine.scenes().addScene("TruckSelection", [](Engine& e, ObjectTree& t) { root(e, t, "TruckRoot"); });
        engine.scenes().addScene("lvlselection", [](Engine& e, ObjectTree& t) { buildScreen(e, t); });
        engine.scenes().addScene("gameplay", [](Engine& e, ObjectTree& t) { root(e, t, "GameRoot"); });
    }
    void TearDown() override { SavedKeys::SetCurrent(nullptr); }

    static GameObject* root(Engine& e, ObjectTree& t, const std::string& name) {
        auto o = e.makeDetachedObject(name);
        // Taken before the move empties o. The tree owns every object through objects, while roots
        // names just the tops; child() therefore fills objects alone.
        GameObject* raw = o.get();
        t.roots.push_back(raw);
        t.objects.push_back(std::move(o));
        return raw;
    }
    static GameObject* child(Engine& e, ObjectTree& t, GameObject* parent, const std::string& name, bool active) {
        auto o = e.makeDetachedObject(name);
        GameObject* raw = o.get();
        raw->transform().SetParent(&parent->transform(), false);
        raw->SetActive(active);
        t.objects.push_back(std::move(o));
        return raw;
    }
    // Ten beach levels, five in the city, five on the islands; every level closed.
    static void buildScreen(Engine& e, ObjectTree& t) {
        GameObject* screen = root(e, t, "Screen");
        auto* s = screen->AddComponent<LevelSelection_Quarv>();
        s->MissionSelection = child(e, t, screen, "Mission", true);
        s->BeachLevels = child(e, t, screen, "Beach", false);
        s->CityLevels = child(e, t, screen, "City", false);
        s->IslandLevels = child(e, t, screen, "Island", false);
        // Level n is entry n - 1 of both LevelButtons and LockImages, so the two lists must be
        // filled together. Level 12 is entry 11 and goes to the city panel, being above 10 and not
        // above 15.
        for (int n = 1; n <= 20; ++n) {
            GameObject* panel = n <= 10 ? s->BeachLevels.get() : n <= 15 ? s->CityLevels.get() : s->IslandLevels.get();
            GameObject* button = child(e, t, panel, "Level" + std::to_string(n), true);
            auto* b = button->AddComponent<Button>();
            // Closed at first, so a level found open is the work of the screen and not of this
            // layout.
            b->interactable = false;
            s->LevelButtons.push_back(b);
            s->LockImages.push_back(child(e, t, button, "Lock", true));
        }
        GameObject* loadingImage = child(e, t, screen, "Loading", false);
        s->LoadingImage = loadingImage;
        s->loadingSlider = child(e, t, loadingImage, "Bar", true)->AddComponent<Slider>();
        s->loadingText = child(e, t, loadingImage, "Percent", true)->AddComponent<Text>();
    }
    // May be called again within a test: the load builds new objects, so screen is looked up
    // afresh.
    void open() {
        ASSERT_EQ(engine.scenes().loadNow(1), "");
        engine.frame(0.02);
        screen = engine.find("Screen")->GetComponent<LevelSelection_Quarv>();
    }
    // Frames of 1/50 s until the scene changes; the seconds it took.
    double secondsUntil(const std::string& scene, double limit) {
        double t = 0;
        // The limit ends the loop if the scene is not reached; the time returned then fails the
        // caller's check.
        while (engine.scenes().activeScene().name != scene && t < limit) {
            engine.frame(0.02);
            t += 0.02;
        }
        return t;
    }

    SavedKeys keys;
    Engine engine;
    LevelSelection_Quarv* screen = nullptr;
};

// An absent level or 0 is stored as 1 and opens level 1. Within 1 to 20 the value is the number of
// open levels: 7 opens entries 0 to 6. Values outside, 21 and -2, stay stored and open nothing.
TEST_F(LevelsByEnvironment, LevelsUpToTheSavedOneOpenAndTheRestStayClosed) {
    struct Case {
        bool stored;
        int level;
        int levelAfter;
        int open;
    };
    for (Case c : {Case{false, 0, 1, 1}, Case{true, 0, 1, 1}, Case{true, 7, 7, 7}, Case{true, 20, 20, 20},
                   Case{true, 21, 21, 0}, Case{true, -2, -2, 0}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SavedKeys fresh;
        // This store dies at the end of the loop body, so the fixture's own is made current again
        // as the last step.
        SavedKeys::SetCurrent(&fresh);
        if (c.stored) fresh.SetInt("level", c.level);
        open();
        EXPECT_EQ(fresh.GetInt("level"), c.levelAfter);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(screen->LevelButtons[static_cast<size_t>(i)]->interactable, i < c.open) << "level " << i + 1;
            EXPECT_EQ(screen->LockImages[static_cast<size_t>(i)]->activeSelf(), i >= c.open) << "level " << i + 1;
        }
        EXPECT_EQ(fresh.GetInt("Level"), 0);  // the objective flow's key is another one
        SavedKeys::SetCurrent(&keys);
    }
}

TEST_F(LevelsByEnvironment, StartRunsTheClockAndSetsTheMusicToTheSoundVolume) {
    keys.SetFloat("Sounds", 0.4f);
    Time::setTimeScale(0);  // came back from a won level
    ASSERT_EQ(engine.scenes().loadNow(1), "");
    // Added and wired between the load and the first frame, because the volume is set when the
    // screen starts. open() would already have run that frame.
    engine.find("Screen")->AddComponent<AudioSource>();
    auto* s = engine.find("Screen")->GetComponent<LevelSelection_Quarv>();
    s->bgmusic = engine.find("Screen")->GetComponent<AudioSource>();
    engine.frame(0.02);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(s->bgmusic->volume, 0.4f);
}

TEST_F(LevelsByEnvironment, EachEnvironmentShowsItsOwnPanelAndBackShowsTheChoice) {
    open();
    struct Step {
        const char* press;
        bool mission, beach, city, island;
    };
    const Step steps[] = {
        {"OnCityLevel", false, false, true, false},   {"OnBeachLevel", false, true, false, false},
        {"OnIslandLevel", false, false, false, true}, {"OnLevelsBack", true, false, false, false},
        {"OnLevelsBack", true, false, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press);
        // Through the operation a control is bound to.
        ASSERT_EQ(screen->callOperation(s.press, {}), "");
        EXPECT_EQ(engine.find("Screen/Mission")->activeSelf(), s.mission);
        EXPECT_EQ(engine.find("Screen/Beach")->activeSelf(), s.beach);
        EXPECT_EQ(engine.find("Screen/City")->activeSelf(), s.city);
        EXPECT_EQ(engine.find("Screen/Island")->activeSelf(), s.island);
    }
}

TEST_F(LevelsByEnvironment, ChoosingALevelSavesItThenTheBarTakesTenSecondsBeforeTheGame) {
    keys.SetInt("level", 20);
    open();
    screen->SelectLevel(12);
    EXPECT_EQ(keys.GetInt("levelselected"), 12);  // before the load has begun
    EXPECT_TRUE(engine.find("Screen/Loading")->activeSelf());
    // The gameplay scene is ready at once, yet the bar fills at a tenth per second.
    for (int i = 0; i < 250; ++i) engine.frame(0.02);
    EXPECT_EQ(engine.scenes().activeScene().name, "lvlselection");
    // 250 frames of 0.02 s are 5 s, half the bar at 0.1 per second. One frame adds 0.002, so the
    // tolerance covers being one frame off.
    EXPECT_NEAR(screen->loadingSlider->value(), 0.5f, 0.003f);
    EXPECT_EQ(screen->loadingText->text, "<size=35>50%</size>");
    // The 5.0 counts the 250 frames already run. Filling takes 500 frames in all, and the expected
    // 10.02 s is one frame more.
    double t = 5.0 + secondsUntil("gameplay", 20);
    EXPECT_NEAR(t, 10.02, 0.05);
    EXPECT_TRUE(engine.find("GameRoot"));
}

TEST_F(LevelsByEnvironment, WithoutTheGameplaySceneTheChoiceIsSavedAndTheScreenStaysUsable) {
    // A second engine that has just this screen, at position 0, so gameplay cannot be found. It
    // still writes to the fixture's keys, since the store belongs to the process and not to an
    // engine.
    Engine other;
    other.scenes().addScene("lvlselection", [](Engine& e, ObjectTree& t) { buildScreen(e, t); });
    ASSERT_EQ(other.scenes().loadNow(0), "");
    other.frame(0.02);
    auto* s = other.find("Screen")->GetComponent<LevelSelection_Quarv>();
    s->SelectLevel(1);
    for (int i = 0; i < 20; ++i) other.frame(0.02);
    EXPECT_EQ(keys.GetInt("levelselected"), 1);
    EXPECT_FALSE(other.find("Screen/Loading")->activeSelf());
    EXPECT_EQ(other.scenes().activeScene().name, "lvlselection");
}

TEST_F(LevelsByEnvironment, BackGoesToAnimalSelectionByName) {
    open();
    screen->BackButton();
    engine.frame(0.02);
    EXPECT_EQ(engine.scenes().activeScene().name, "TruckSelection");
}

}  // namespace
}  // namespace sj
