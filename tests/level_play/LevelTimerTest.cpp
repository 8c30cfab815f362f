// The level countdown, the more-time reward and the power-up countdown text.
#include <gtest/gtest.h>

#include "LevelPlayKit.h"
#include "level_play/TimerCount.h"

namespace sj::test {
namespace {

// Seconds are cut, not rounded (59.99 shows 59), and a time just below zero shows as 00:00. The
// zero is put before the minutes whatever their length, so 605 s, 10 minutes and 5 seconds, reads
// 010:05.
TEST(LevelTimer, ShowsMinutesWithOneLeadingZeroAndTwoDigitSeconds) {
    struct Case {
        float left;
        std::string shown;
    };
    const Case cases[] = {{90, "01:30"}, {9.5f, "00:09"}, {605, "010:05"}, {95, "01:35"},
                          {-0.01f, "00:00"}, {0, "00:00"}, {59.99f, "00:59"}};
    for (const Case& c : cases) {
        LevelScene s;
        s.build();
        s.frames(1);
        // Play has not been started, so the clock is holding and the next frame draws this very
        // value; a running clock would already turn 90 into 01:29.
        s.timer->timeToCompleteLevel = c.left;
        s.frames(1);
        EXPECT_EQ(s.timer->timecounterText->text, c.shown) << c.left;
    }
}

TEST(LevelTimer, CountsDownTheLevelsLimitAndRunsOutOnce) {
    LevelScene s;
    Prefs::SetInt("Level", 1);
    s.build();
    // The saved level 1 picks the second entry, 90 s; the 30 would show up at once in the text if
    // the index were off by one.
    s.timer->timeToCompleteLevels = {30, 90};
    s.startPlaying();
    EXPECT_EQ(s.timer->remainder, 1);
    EXPECT_EQ(s.timer->timecounterText->text, "01:30");
    // Leaves 60.5 s, shown as 01:00. After the pause, 60.4 s more leave 0.1 s, so the panel must
    // still be closed, and the last 0.14 s carry the clock past zero.
    s.run(29.5);
    EXPECT_EQ(s.timer->timecounterText->text, "01:00");
    // Paused, it holds.
    s.ui->PauseButton();
    s.run(10);
    EXPECT_EQ(s.timer->timecounterText->text, "01:00");
    s.ui->ResumeButton();
    s.run(60.4);
    EXPECT_FALSE(s.OutofTime_Panel->activeSelf());
    EXPECT_FALSE(TimeController::isTimeOver);
    s.run(0.14);
    EXPECT_TRUE(s.OutofTime_Panel->activeSelf());
    EXPECT_TRUE(TimeController::isTimeOver);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause);
    EXPECT_FALSE(s.Map->activeSelf());
    EXPECT_EQ(s.timer->timecounterText->text, "00:00");
    // Closing the panel by hand does not bring it back: one panel per run-out.
    s.OutofTime_Panel->SetActive(false);
    // Time runs again so that a clock still counting would be caught: after 3 s it would stand
    // near -3, while a stopped one stays within about one 0.02 s frame of zero.
    Time::setTimeScale(1);
    s.run(3);
    EXPECT_FALSE(s.OutofTime_Panel->activeSelf());
    EXPECT_LT(s.timer->timeToCompleteLevel, 0);
    EXPECT_GT(s.timer->timeToCompleteLevel, -0.03f);  // stopped for good below zero
}

TEST(LevelTimer, MoreTimeGivesTwoMinutesAndASecondRunOutShowsThePanelAgain) {
    LevelScene s;
    s.build();
    s.timer->timeToCompleteLevels = {1};
    s.startPlaying();
    s.run(1.1);
    ASSERT_TRUE(s.OutofTime_Panel->activeSelf());
    s.ui->MoreTime();
    EXPECT_FALSE(s.OutofTime_Panel->activeSelf());
    EXPECT_TRUE(s.Map->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FALSE(TimeController::isTimeOver);
    // Play is started again as at the beginning of the level, and the full two minutes must still
    // be on the clock: 120 s less a single frame would read 01:59.
    s.startPlaying();
    EXPECT_EQ(s.timer->timecounterText->text, "02:00");
    // 59.5 s leave 60.5, shown as 01:00; the 60.6 s that follow overshoot zero by 0.1 s.
    s.run(59.5);
    EXPECT_EQ(s.timer->timecounterText->text, "01:00");
    s.run(60.6);
    EXPECT_TRUE(s.OutofTime_Panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
}

// The clock starts with play: the mission statement and the controls tutorial cost no time.
TEST(LevelTimer, HoldsAtTheFullLimitUntilPlayStarts) {
    LevelScene s;
    s.build();
    s.timer->timeToCompleteLevels = {20, 20};
    s.frames(1);
    s.run(40);  // reading the mission statement longer than the whole limit
    EXPECT_EQ(s.timer->timecounterText->text, "00:20");
    EXPECT_FALSE(s.OutofTime_Panel->activeSelf());
    s.handler->CloseAllTutorials();  // level 0: the controls tutorial comes first
    ASSERT_TRUE(s.ControlsTutorial->activeSelf());
    s.run(30);
    // An exact comparison, since not even one frame of the 70 s spent reading may be taken off.
    EXPECT_EQ(s.timer->timeToCompleteLevel, 20);
    s.handler->CloseControlTutorial();
    s.run(5);
    EXPECT_NEAR(s.timer->timeToCompleteLevel, 15, 0.05f);
}

TEST(LevelTimer, RunningOutDuringTheSuccessFlightHoldsTheSuccessPanelBack) {
    LevelScene s;
    s.build();
    s.timer->timeToCompleteLevels = {4};
    s.startPlaying();
    s.run(2.5);
    // Three kills complete level 0's only objective at 2.5 s, with 1.5 s left on the clock. The 3
    // s that follow therefore run out of time in the middle of the flight.
    for (int i = 0; i < 3; ++i) s.handler->EnemyKilled();
    s.run(3);
    EXPECT_TRUE(s.OutofTime_Panel->activeSelf());
    // Time is stopped by the run-out panel, so these 10 s must not count towards the success
    // panel.
    s.run(10);
    EXPECT_FALSE(s.Success_Store->activeSelf());
    // 7 s after the win, counted in play: about 5.5 s are still due.
    s.ui->MoreTime();
    s.run(5.3);
    EXPECT_FALSE(s.Success_Store->activeSelf());
    s.run(0.4);
    EXPECT_TRUE(s.Success_Store->activeSelf());
}

// With neither flag set the countdown takes the invisibility time, which is why the last case
// expects 12.
TEST(PowerUpCountdown, StartsFromTheRunningPowerUpsDurationAndEndsNearZero) {
    struct Case {
        bool speed, boost;
        float shownFirst;
    };
    const Case cases[] = {{true, false, 7}, {false, true, 10}, {false, false, 12}};
    for (const Case& c : cases) {
        LevelScene s;
        s.build();
        s.handler->SpeedupTime = 7;
        s.handler->BoostAttackTime = 10;
        s.handler->invisibilityTime = 12;
        s.handler->isSpeedupActive = c.speed;
        s.handler->isboostAttack = c.boost;
        GameObject* countdown = s.panel("Timer");
        countdown->AddComponent<sj::Text>();
        auto* count = countdown->AddComponent<TimerCount>();
        s.frames(1);
        // The panel is created inactive, and the start value is checked right after activation,
        // before any frame has run.
        countdown->SetActive(true);
        EXPECT_EQ(count->currenttime, c.shownFirst);
        s.frames(1);
        EXPECT_EQ(countdown->GetComponent<sj::Text>()->text, std::to_string(static_cast<int>(c.shownFirst)));
        // Together with the frame above this leaves about 0.08 s, which must read as 0.
        s.run(c.shownFirst - 0.1);
        EXPECT_EQ(countdown->GetComponent<sj::Text>()->text, "0");
    }
}

}  // namespace
}  // namespace sj::test
