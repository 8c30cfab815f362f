#include <gtest/gtest.h>

#include "effects/EffectsClasses.h"
#include "effects/MeshSortingOrder.h"
#include "effects/playevents.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/media/MediaClasses.h"
#include "platform/media/MeshRenderer.h"

namespace sj {
namespace {

// ---- The farmyard cut-scene ----------------------------------------------------------------

class FarmyardCut : public ::testing::Test {
protected:
    void SetUp() override {
        registerEffectsClasses();  // timed calls and bindings go by the described name
        chicks1 = engine.createObject("Chicks1");
        chicks2 = engine.createObject("Chicks2");
        chicks2->SetActive(false);
        blood = engine.createObject("Blood");
        blood->SetActive(false);
        events = engine.createObject("Cut")->AddComponent<playevents>();
        events->chicks1 = chicks1;
        events->chicks2 = chicks2;
        events->blood = blood;
    }
    // Frames of 0.02 s up to `seconds` of game time.
    void runUntil(double seconds) {
        while (engine.time().timeAsDouble() + 0.01 < seconds) engine.frame(0.02);
    }
    // What an animation event or a button does: call the operation by name.
    void playanim() { ASSERT_EQ(events->callOperation("playanim", DataValue()), ""); }

    Engine engine;
    GameObject *chicks1 = nullptr, *chicks2 = nullptr, *blood = nullptr;
    playevents* events = nullptr;
};

TEST_F(FarmyardCut, PlayanimScattersTheChicksAndClearsUpSevenSecondsLater) {
    playanim();
    EXPECT_FALSE(chicks1->activeSelf());
    EXPECT_TRUE(chicks2->activeSelf());
    EXPECT_TRUE(blood->activeSelf());
    runUntil(6.98);
    EXPECT_TRUE(blood->activeSelf());
    EXPECT_TRUE(chicks2->activeSelf());
    runUntil(7.0);
    EXPECT_FALSE(blood->activeSelf());
    EXPECT_FALSE(chicks2->activeSelf());
    EXPECT_FALSE(chicks1->activeSelf());  // the calm chicks do not come back
}

TEST_F(FarmyardCut, TwoCallsWithinSevenSecondsScheduleTwoClearUps) {
    playanim();
    runUntil(3.0);
    playanim();
    EXPECT_EQ(engine.timedCalls().pending(), 2u);
    // The first clear-up keeps its time: 7 s after the first call, not the second.
    runUntil(7.0);
    EXPECT_FALSE(blood->activeSelf());
    EXPECT_FALSE(chicks2->activeSelf());
    EXPECT_EQ(engine.timedCalls().pending(), 1u);
    // Shown again meanwhile, they are cleared a second time 7 s after the second call.
    blood->SetActive(true);
    chicks2->SetActive(true);
    runUntil(9.98);
    EXPECT_TRUE(blood->activeSelf());
    runUntil(10.0);
    EXPECT_FALSE(blood->activeSelf());
    EXPECT_FALSE(chicks2->activeSelf());
    EXPECT_EQ(engine.timedCalls().pending(), 0u);
}

TEST_F(FarmyardCut, TheClearUpWaitsInGameTimeWhilePaused) {
    playanim();
    engine.time().setTimeScale(0);
    for (int i = 0; i < 500; ++i) engine.frame(0.02);  // ten real seconds of pause
    EXPECT_TRUE(blood->activeSelf());
    engine.time().setTimeScale(1);
    runUntil(7.0);
    EXPECT_FALSE(blood->activeSelf());
}

// ---- Drawn on top ----------------------------------------------------------------------------

TEST(MeshSortingOrderTest, SetsOrderThousandAtCreationAndOnEveryEnable) {
    registerMediaClasses();
    registerEffectsClasses();
    Engine engine;
    ObjectTree tree;
    // Laid out switched off: creation alone raises the order.
    auto errors = SceneFileLoader(engine).loadText(R"({"objects": [
        {"name": "Splash", "components": [{"class": "MeshRenderer", "sortingOrder": 5},
                                          {"class": "MeshSortingOrder", "enabled": false}]},
        {"name": "Ground", "components": [{"class": "MeshRenderer", "sortingOrder": 5}]}]})",
                                                   "inline", tree);
    ASSERT_TRUE(errors.empty()) << errors.front();
    engine.adopt(std::move(tree));
    GameObject* splash = engine.find("Splash");
    auto* renderer = splash->GetComponent<MeshRenderer>();
    auto* order = splash->GetComponent<MeshSortingOrder>();
    EXPECT_EQ(renderer->sortingOrder, 1000);
    EXPECT_EQ(engine.find("Ground")->GetComponent<MeshRenderer>()->sortingOrder, 5);

    renderer->sortingOrder = 3;
    order->SetEnabled(true);
    EXPECT_EQ(renderer->sortingOrder, 1000);

    renderer->sortingOrder = 7;
    engine.frame(0.02);
    EXPECT_EQ(renderer->sortingOrder, 7);  // not every frame
    splash->SetActive(false);
    splash->SetActive(true);  // shown again: enabled again
    EXPECT_EQ(renderer->sortingOrder, 1000);

    renderer->sortingOrder = 2;
    order->SetEnabled(false);
    order->SetEnabled(true);
    EXPECT_EQ(renderer->sortingOrder, 1000);
}

}  // namespace
}  // namespace sj
