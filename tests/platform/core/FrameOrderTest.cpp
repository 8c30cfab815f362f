/*
 * Checks how the engine turns frame lengths into time, fixed steps and component hooks. The
 * fixture gives every test one active object whose Recorder counts its updates and fixed steps and
 * writes hook names to the shared journal. Tests change time scale, activity or enabled state
 * between frames, then compare counts or the exact journal. Objects added by a test write to that
 * same journal, so their lines must be separated from the fixture's.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace sj::test {
namespace {

class FrameOrder : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestClasses();
        journal().clear();
        obj = engine.createObject("O");
        rec = obj->AddComponent<Recorder>();
    }
    Engine engine;
    GameObject* obj = nullptr;
    Recorder* rec = nullptr;
};

TEST_F(FrameOrder, FixedStepsFollowScaledTime) {
    struct Case {
        float scale;
        double frame;
        int frames;
        int fixedSteps;
    };
    // 50 frames of 1/50 s make exactly 50 steps despite float sums; long frames catch up;
    // at time scale 0 there are no steps, yet Update still runs every frame.
    for (Case c : {Case{1, 0.02, 50, 50}, Case{1, 0.01, 100, 50}, Case{1, 0.05, 20, 50},
                   Case{0.5f, 0.02, 100, 50}, Case{0, 0.02, 50, 0}}) {
        // A new engine for each case keeps time and step counts from carrying over. For example,
        // 100 frames of 0.01 s make 1 s, which is 50 steps of 0.02 s.
        Engine e;
        auto* r = e.createObject("X")->AddComponent<Recorder>();
        e.time().setTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) e.frame(c.frame);
        EXPECT_EQ(r->fixedTicks, c.fixedSteps) << "scale " << c.scale << " frame " << c.frame;
        EXPECT_EQ(r->ticks, c.frames);
    }
}

TEST_F(FrameOrder, PausedFrameHasZeroDeltaButUnscaledTimeRuns) {
    engine.time().setTimeScale(0);
    engine.frame(0.1);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.1f);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(FrameOrder, AHitchCountsAsAThirdOfASecond) {
    engine.frame(5.0);
    EXPECT_NEAR(Time::time(), 1.0 / 3.0, 1e-6);
    // A third of a second holds 16 whole steps of 0.02 s (0.32 s), and the remainder is too short
    // for a 17th.
    EXPECT_EQ(rec->fixedTicks, 16);
}

TEST_F(FrameOrder, DeactivatedObjectGetsNoFrameHooksAndDisableEnableOnce) {
    engine.frame(0.02);
    obj->SetActive(false);
    obj->SetActive(false);
    engine.frame(0.02);
    EXPECT_EQ(rec->ticks, 1);
    obj->SetActive(true);
    engine.frame(0.02);
    EXPECT_EQ(rec->ticks, 2);
    // The repeated `SetActive(false)` adds no second OnDisable, and showing the object again gives
    // OnEnable without another Start.
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.OnDisable",
                                                   "r.OnEnable"}));
}

TEST_F(FrameOrder, ChildOfInactiveParentWakesOnlyWhenTheParentIsShown) {
    GameObject* parent = engine.createObject("P");
    parent->SetActive(false);
    GameObject* child = engine.createObject("C", &parent->transform());
    auto* r = child->AddComponent<Recorder>();
    r->label = "c";
    engine.frame(0.02);
    // Drops the lines of the fixture's own recorder, which has started by now, so the journal then
    // holds just what the child does.
    journal().clear();
    engine.frame(0.02);
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    engine.frame(0.02);
    EXPECT_EQ(journal(), (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start"}));
}

TEST_F(FrameOrder, DisabledComponentIsWokenButNotStartedUntilEnabled) {
    GameObject* o = engine.createObject("D");
    auto r = std::make_unique<Recorder>();
    r->label = "d";
    // Disabled before it is added, so the component is never enabled on the object until the test
    // asks for it.
    r->SetEnabled(false);
    // Ownership moves into the object here, so the raw pointer is kept for the later checks.
    Recorder* raw = static_cast<Recorder*>(o->addComponent(std::move(r)));
    engine.frame(0.02);
    EXPECT_EQ(raw->ticks, 0);
    raw->SetEnabled(true);
    engine.frame(0.02);
    EXPECT_EQ(raw->ticks, 1);
    std::vector<std::string> mine;
    for (auto& j : journal())
        if (j.rfind("d.", 0) == 0) mine.push_back(j);
    EXPECT_EQ(mine, (std::vector<std::string>{"d.Awake", "d.OnEnable", "d.Start"}));
}

}  // namespace
}  // namespace sj::test
