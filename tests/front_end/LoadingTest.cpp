/*
 * Checks the wait between two scenes by stepping an engine in frames of 0.02 s and comparing bar,
 * text and active scene with the time passed. The fixture starts in Menu, whose inactive Loader
 * carries the bar and text, and the loads lead to Game. The bar is driven either by the
 * Async_Loading component or by the ProgressBarLoad coroutine, and the scene changes once the bar
 * is full and the load is ready. Percent formatting and the first-run defaults are tested without
 * the fixture.
 */
#include <gtest/gtest.h>

#include "front_end/Async_Loading.h"
#include "front_end/FrontEndClasses.h"
#include "front_end/ProgressBarLoad.h"
#include "front_end/Splash_Quarv.h"
#include "platform/core/Engine.h"
#include "platform/store/Prefs.h"
#include "platform/store/SavedKeys.h"
#include "platform/ui/UiClasses.h"

namespace sj {
namespace {

class Loading : public ::testing::Test {
protected:
    void SetUp() override {
        registerUiClasses();
        registerFrontEndClasses();
        engine.scenes().addScene("Menu", [](Engine& e, ObjectTree& t) {
            auto loader = e.makeDetachedObject("Loader");
            bar = loader->AddComponent<Image>();
            text = loader->AddComponent<Text>();
            loader->SetActive(false);  // a screen shows the panel once it named the scene
            t.roots.push_back(loader.get());
            t.objects.push_back(std::move(loader));
        });
        engine.scenes().addScene("Game", [](Engine& e, ObjectTree& t) {
            auto marker = e.makeDetachedObject("GameRoot");
            t.roots.push_back(marker.get());
            t.objects.push_back(std::move(marker));
        });
        ASSERT_EQ(engine.scenes().loadNow(0), "");
    }
    // Frames of 1/50 s until the scene changes; returns the seconds it took.
    double secondsUntil(const std::string& scene, double limit) {
        double t = 0;
        while (engine.scenes().activeScene().name != scene && t < limit) {
            engine.frame(0.02);
            t += 0.02;
        }
        return t;
    }
    // Static because the scene builder, a lambda without captures, fills them. They point into
    // Menu and must not be read once Game has replaced it.
    static inline Image* bar = nullptr;
    static inline Text* text = nullptr;
    Engine engine;
};

TEST_F(Loading, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    auto op = engine.scenes().LoadSceneAsync("Game");
    // Set before the first frame, so the load cannot swap the scene during the 5 s that follow.
    op->allowSceneActivation = false;
    EXPECT_LT(op->progress(), 0.9f);
    for (int i = 0; i < 250; ++i) engine.frame(0.02);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.scenes().activeScene().name, "Menu");
    op->allowSceneActivation = true;
    engine.frame(0.02);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.scenes().activeScene().buildIndex, 1);
    EXPECT_TRUE(engine.find("GameRoot"));
    EXPECT_FALSE(engine.find("Loader"));
}

TEST_F(Loading, ObjectiveFlowBarFillsInOneSecondBeforeTheSceneIsShown) {
    Async_Loading::scenename = "Game";
    GameObject* loader = engine.find("Loader");
    // Wired while the loader is still inactive, so that scene name, bar and text are in place when
    // activation sets it going.
    loader->AddComponent<Async_Loading>()->loadingSlider = bar;
    loader->GetComponent<Async_Loading>()->loadingText = text;
    loader->SetActive(true);
    for (int i = 0; i < 26; ++i) engine.frame(0.02);  // half a second of filling
    // One frame starts the load and 25 of 0.02 fill half the bar; the tolerance is just over one
    // frame's step.
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.021f);
    EXPECT_EQ(text->text, std::to_string(std::lround(bar->fillAmount() * 100)) + "%");
    EXPECT_EQ(engine.scenes().activeScene().name, "Menu");
    double t = 0.52 + secondsUntil("Game", 5);
    EXPECT_NEAR(t, 1.04, 0.03);  // one frame to start, one second of bar, then the swap
}

TEST_F(Loading, KillTargetBarTakesTenSecondsWithTheSizeTag) {
    std::string shown;
    // 0.1 is the fill per second. The last member, where the SlowLoad test passes its own load,
    // stays empty here and the engine's scene is loaded.
    ProgressBarStyle style{0.1f, "<size=35>{0}%</size>", {}, [&](const std::string& s) { shown = s; }, {}};
    engine.find("Loader")->SetActive(true);
    bar->StartCoroutine("load", ProgressBarLoad("Game", style));
    for (int i = 0; i < 251; ++i) engine.frame(0.02);
    EXPECT_EQ(shown, "<size=35>50%</size>");
    double t = 5.02 + secondsUntil("Game", 20);
    // One frame to start, 500 to fill and one to swap make 502 frames, or 10.04 s.
    EXPECT_NEAR(t, 10.04, 0.03);
}

// A load that takes longer than the bar: the full bar waits for it.
struct SlowLoad : SceneLoadOperation {
    float shownProgress = 0;
    bool activated = false;
    float progress() const override { return shownProgress; }
    bool isDone() const override { return activated; }
};

TEST_F(Loading, FullBarWaitsForTheLoadToReachNineTenths) {
    auto slow = std::make_shared<SlowLoad>();
    ProgressBarStyle style{1.0f, "{0}%", {}, {}, [&](const std::string&) { return slow; }};
    engine.find("Loader")->SetActive(true);
    bar->StartCoroutine("load", ProgressBarLoad("Game", style));
    // 3 s, three times what the bar needs at 1.0 per second, so the load still at 0 is what holds
    // it back.
    for (int i = 0; i < 150; ++i) engine.frame(0.02);
    EXPECT_FALSE(slow->allowSceneActivation);
    // A load not yet allowed to activate stops at 0.9, so waiting for 1.0 would never end.
    slow->shownProgress = 0.9f;
    engine.frame(0.02);
    EXPECT_TRUE(slow->allowSceneActivation);
}

TEST(Formatting, PercentIsRoundedToAWholeNumber) {
    EXPECT_EQ(formatPercent("{0}%", 0.0f), "0%");
    EXPECT_EQ(formatPercent("{0}%", 0.456f), "46%");
    EXPECT_EQ(formatPercent("{0}%", 1.0f), "100%");
    EXPECT_EQ(formatPercent("<size=35>{0}%</size>", 0.3f), "<size=35>30%</size>");
}

TEST(SplashDefaults, SeedCoinsAndRaiseAMutedVolumeOnly) {
    struct Case {
        int coins;
        float sounds;
        bool soundsSet;
        int coinsAfter;
        float soundsAfter;
    };
    for (Case c : {Case{0, 0, false, 50, 1.0f}, Case{7, 0.0f, true, 7, 1.0f}, Case{0, 0.3f, true, 50, 0.3f},
                   Case{120, 1e-6f, true, 120, 1e-6f}}) {
        SavedKeys keys;
        SavedKeys::SetCurrent(&keys);
        if (c.coins) keys.SetInt("Coins", c.coins);
        if (c.soundsSet) keys.SetFloat("Sounds", c.sounds);
        {
            Engine engine;
            engine.createObject("S")->AddComponent<Splash_Quarv>();
            engine.frame(0.02);
        }
        EXPECT_EQ(keys.GetInt("Coins"), c.coinsAfter);
        EXPECT_EQ(keys.GetFloat("Sounds"), c.soundsAfter);
        // Cleared before keys goes out of scope at the end of the case.
        SavedKeys::SetCurrent(nullptr);
    }
}

}  // namespace
}  // namespace sj
