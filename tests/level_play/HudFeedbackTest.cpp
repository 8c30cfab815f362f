// The HUD's feedback in the shipped gameplay scene: one modal panel at a time over a HUD
// that takes no input, the insufficient-coins panel's way back, the objective's wording,
// the kill counter's pop, the clock's last ten seconds and the jolt of a bite.
#include <gtest/gtest.h>

#include "GameplaySceneKit.h"
#include "platform/packages/FollowCameraRig.h"
#include "platform/ui/RectTransform.h"

namespace sj::test {
namespace {

void startLevelOne(GameplayScene& g) {
    Prefs::SetInt("Level", 1);
    g.load();
    g.run(6);
    g.tap("Canvas/MissionPanel/OkButton");
    g.run(1.5);  // the fade into the first objective
}

TEST(HudFeedback, ModalPanelsShowOneAtATimeOverAHudThatTakesNoInput) {
    GameplayScene g;
    Prefs::SetInt("TotalEarning", 0);
    startLevelOne(g);
    ASSERT_TRUE(g.shown("Canvas/PauseButton"));
    g.tap("Canvas/PauseButton");
    g.frames(1);
    EXPECT_TRUE(g.shown("Canvas/PausePanel"));
    for (const char* control : {"Canvas/PauseButton", "Canvas/PlayerControl", "Canvas/PowerUps", "Canvas/InfoButton"})
        EXPECT_FALSE(g.shown(control)) << control;
    EXPECT_NE(g.ui.tap("Canvas/PlayerControl/AttackButton"), "") << "a hidden control cannot be pressed";
    g.tap("Canvas/PausePanel/ResumeButton");
    g.frames(1);
    for (const char* control : {"Canvas/PauseButton", "Canvas/PlayerControl", "Canvas/PowerUps", "Canvas/InfoButton"})
        EXPECT_TRUE(g.shown(control)) << control;

    // The clock runs out during the revive offer: the newer panel shows alone, and the
    // offer comes back when more time is granted.
    DamageGiver::instance->TakeDamage(1000);
    g.frames(1);
    EXPECT_TRUE(g.shown("Canvas/RevivePanel"));
    TimeController::Instance->timeToCompleteLevel = 0.2f;
    g.run(0.5);
    EXPECT_TRUE(g.shown("Canvas/OutOfTimePanel"));
    EXPECT_FALSE(g.shown("Canvas/RevivePanel"));
    UiManager::instance->MoreTime();
    g.frames(2);
    EXPECT_FALSE(g.shown("Canvas/OutOfTimePanel"));
    EXPECT_TRUE(g.shown("Canvas/RevivePanel"));
    EXPECT_FALSE(g.shown("Canvas/PauseButton"));

    // No coins for the revive: the insufficient-coins panel, and its close control goes
    // back to the offer while the countdown runs.
    g.tap("Canvas/RevivePanel/ReviveButton");
    g.frames(1);
    EXPECT_TRUE(g.shown("Canvas/InsufficientPanel"));
    EXPECT_FALSE(g.shown("Canvas/RevivePanel"));
    UiManager::instance->CloseInsufficientPanel();
    g.frames(1);
    EXPECT_FALSE(g.shown("Canvas/InsufficientPanel"));
    EXPECT_TRUE(g.shown("Canvas/RevivePanel"));
    UiManager::instance->ReviveThroughaAds();
    g.frames(1);
    EXPECT_TRUE(g.shown("Canvas/PauseButton")) << "play goes on: the HUD's controls are back";
}

TEST(HudFeedback, ObjectiveWordingKillPopClockWarningAndBiteJolt) {
    GameplayScene g;
    startLevelOne(g);
    // Worded from the kind and the targets where the scene gives no words.
    for (Objective& o : ObjectiveHandler::instance->AllObjectives[1].All) o.wording.clear();
    EXPECT_EQ(UiManagerFeedback::currentObjectiveWording(), "Eat 4 people");
    GameObject* bar = g.find("Canvas/EnemyBar");
    const Vector3 rest = bar->transform().localScale();
    ObjectiveHandler::instance->EnemyKilled();
    g.frames(4);
    EXPECT_GT(bar->transform().localScale().x, rest.x * 1.1f);
    g.run(0.5);
    EXPECT_EQ(bar->transform().localScale(), rest);

    Text* clock = TimeController::Instance->timecounterText.get();
    ASSERT_NE(clock, nullptr);
    const Color calm = clock->color;
    TimeController::Instance->timeToCompleteLevel = 12;
    g.run(1);
    EXPECT_EQ(clock->color, calm);
    EXPECT_FALSE(UiManager::instance->feedback().warning());
    g.run(1.5);
    EXPECT_TRUE(UiManager::instance->feedback().warning());
    EXPECT_GT(clock->color.r, 0.9f);
    EXPECT_LT(clock->color.g, 0.7f);
    EXPECT_TRUE(UiManager::instance->GetComponent<AudioSource>()->isPlaying()) << "the tick";
    UiManager::instance->MoreTime();
    g.frames(2);
    EXPECT_EQ(clock->color, calm);

    auto* rig = g.find("CameraRig")->GetComponent<FollowCameraRig>();
    EXPECT_FALSE(rig->shaking());
    UiManager::instance->Attack();
    g.frames(2);
    EXPECT_TRUE(rig->shaking());

    // The announcement waits for the fade into the next objective, then shows a moment.
    auto* announcement = g.engine.createObject("Announcement", &g.find("Canvas")->transform());
    announcement->AddComponent<RectTransform>();
    announcement->AddComponent<Text>();
    UiManager::instance->objectiveAnnouncement = announcement;
    for (int i = 0; i < 3; ++i) ObjectiveHandler::instance->EnemyKilled();  // the rest of the four
    g.frames(2);
    EXPECT_EQ(UiManagerFeedback::currentObjectiveWording(), "Reach the finish");
    EXPECT_FALSE(announcement->activeSelf()) << "behind the fade";
    ASSERT_TRUE(g.runUntil([] { return !ObjectiveHandler::instance->fading; }, 4));
    g.frames(2);
    EXPECT_TRUE(announcement->activeSelf());
    EXPECT_EQ(announcement->GetComponent<Text>()->text, "Reach the finish");
    g.run(UiManagerFeedback::kAnnounceSeconds + 0.2);
    EXPECT_FALSE(announcement->activeSelf());
    // The scene's own words win.
    ObjectiveHandler::instance->AllObjectives[1].All[1].wording = "Go to the hut";
    EXPECT_EQ(UiManagerFeedback::currentObjectiveWording(), "Go to the hut");
}

}  // namespace
}  // namespace sj::test
