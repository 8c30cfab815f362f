// The HUD and the end of a level: health bar, revive offer, pause and information
// panels, time over, success with unlocks and the bonus, coin pickups.
#include <gtest/gtest.h>

#include <climits>

#include "LevelPlayKit.h"
#include "platform/core/SceneFlow.h"

namespace sj::test {
namespace {

// Drives a whole level scene and reads back panels, texts, saved values and the global time scale.
// Saved values go in before build(), because creation already reads some of them, and
// startPlaying() follows where the level has to be running. Several delays are pinned down by
// stopping just before and just after the expected moment. Prefs, Time and AudioListener hold
// static state, so what a scene writes there is visible outside it.
TEST(Hud, CreationCapsTheFrameRateAndStartShowsTheBalance) {
    LevelScene s;
    Prefs::SetInt("TotalEarning", 420);
    Prefs::SetInt("Level", 1);
    s.build();
    EXPECT_EQ(s.engine.time().targetFrameRate(), 30);
    EXPECT_EQ(s.ui->LevelIndex, 1);
    s.frames(1);
    EXPECT_EQ(s.ui->currency->text, "420");
}

TEST(Hud, HealthBarIsRedFromSeventyDownAndTakesItsMaximumAfterFiveSeconds) {
    struct Case {
        float health;
        Color colour;
    };
    // The threshold itself counts as red: 70.0 is red and 70.5 green. A health below zero stays
    // red, and 212.5 is green.
    const Case cases[] = {{70.5f, {0, 1, 0, 1}}, {70.0f, {1, 0, 0, 1}}, {-15.0f, {1, 0, 0, 1}}, {212.5f, {0, 1, 0, 1}}};
    for (const Case& c : cases) {
        LevelScene s;
        s.build();
        // The range is widened to 1000 so that the largest case, 212.5, lies well inside it and
        // the slider's value can be compared exactly.
        s.slider->setMaxValue(1000);
        s.frames(1);
        DamageGiver::instance->MaxHealth = c.health;
        s.frames(1);
        EXPECT_EQ(s.barFill->color, c.colour) << c.health;
        if (c.health >= 0) {
            EXPECT_EQ(s.slider->value(), c.health);
        }
    }
    LevelScene s;
    s.build();
    s.startPlaying();
    DamageGiver::instance->MaxHealth = 180;
    // The health changes right after the start, yet the bar keeps its maximum of 300 at 4.9 s and
    // has 180 by 5.1 s, so the value used is the one current at the five-second mark.
    s.run(4.9);
    EXPECT_EQ(s.slider->maxValue(), 300);
    s.run(0.2);
    EXPECT_EQ(s.slider->maxValue(), 180);
    EXPECT_EQ(s.ui->totalkills, 3);
}

TEST(Revive, NinetyNineCoinsAreNotEnoughAndTheCountdownEndsInFailure) {
    LevelScene s;
    Prefs::SetInt("TotalEarning", 99);
    s.build();
    s.startPlaying();
    s.ui->Countdown = 5;
    s.controllers[0]->Dead();
    EXPECT_TRUE(s.RevivePanel->activeSelf());
    EXPECT_TRUE(s.ui->r_counter);
    s.run(1.0);
    EXPECT_EQ(s.ui->reviveText->text, "4");
    // A refused purchase swaps the offer for the notice about coins, takes nothing from the 99 and
    // leaves r_counter set, so the countdown goes on behind the notice.
    s.ui->Revive();
    EXPECT_FALSE(s.RevivePanel->activeSelf());
    EXPECT_TRUE(s.InsufficientPanel->activeSelf());
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 99);
    EXPECT_TRUE(s.ui->r_counter);
    s.run(3.9);
    EXPECT_FALSE(s.Fail_Store->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    s.run(0.2);
    EXPECT_TRUE(s.Fail_Store->activeSelf());
    EXPECT_FALSE(s.Map->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    s.run(2);
    EXPECT_TRUE(s.Fail_Store->activeSelf());
    // Leaving from the failure panel leaves the game running: the spent countdown does
    // not stop it again.
    s.ui->RestartButton();
    s.frames(1);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST(Revive, AHundredCoinsBuyOneLifeAndTheNextOfferLastsFiveSeconds) {
    LevelScene s;
    Prefs::SetInt("TotalEarning", 100);
    s.build();
    s.startPlaying();
    s.ui->Countdown = 8;  // the scene's first offer
    s.controllers[0]->Dead();
    EXPECT_TRUE(s.controllers[0]->isDead);
    EXPECT_FALSE(s.controllers[0]->enabled());
    s.run(1);
    // The price is 100, so a balance of exactly 100 is enough and drops to 0. Health returns to
    // 300, the controller is enabled again and the counter is stopped.
    s.ui->Revive();
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 0);
    EXPECT_EQ(s.health(), 300);
    EXPECT_FALSE(s.controllers[0]->isDead);
    EXPECT_TRUE(s.controllers[0]->enabled());
    EXPECT_FALSE(s.ui->r_counter);
    EXPECT_FALSE(s.RevivePanel->activeSelf());
    EXPECT_EQ(s.ui->Countdown, 5);
    // Twenty seconds outlast both the 8 s offer and the new 5 s one, which shows that the paid
    // revive really cancelled the countdown.
    s.run(20);
    EXPECT_FALSE(s.Fail_Store->activeSelf());
    // The next death: five seconds, then failure.
    s.controllers[0]->Dead();
    s.run(4.9);
    EXPECT_FALSE(s.Fail_Store->activeSelf());
    s.run(0.2);
    EXPECT_TRUE(s.Fail_Store->activeSelf());
    // A rewarded revive costs nothing.
    LevelScene ad;
    ad.build();
    ad.startPlaying();
    ad.controllers[0]->Dead();
    // The balance is 0 here, so the paid button would refuse; the restored 300 shows that the
    // rewarded path does not ask for coins.
    ad.ui->ReviveThroughaAds();
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 0);
    EXPECT_EQ(ad.health(), 300);
    EXPECT_FALSE(ad.ui->r_counter);
}

TEST(Hud, PauseInformationAndFailureControlsStopAndStartTheGame) {
    LevelScene s;
    s.build();
    s.startPlaying();
    s.ui->PauseButton();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(s.PausePannel->activeSelf());
    EXPECT_FALSE(s.Map->activeSelf());
    s.ui->ResumeButton();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(s.PausePannel->activeSelf());
    EXPECT_TRUE(s.Map->activeSelf());

    s.crocs[0]->GetComponent<AudioSource>()->clip = std::make_shared<AudioClip>("walk");
    s.ui->MissionInfoPnl();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(s.ui->missioninfo->text, "Mission 0");
    EXPECT_FALSE(s.crocs[0]->GetComponent<AudioSource>()->clip);
    s.ui->CloseInfoPanel();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(s.infoPanel->activeSelf());

    s.ui->OnFail();
    s.run(3.9);
    EXPECT_FALSE(s.Fail_Store->activeSelf());
    s.run(0.2);
    EXPECT_TRUE(s.Fail_Store->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    // The scale and the panel are put back by hand, so that the next call has to set both itself.
    // OnTimesUp does so at once, without the four-second delay of OnFail.
    Time::setTimeScale(1);
    s.Fail_Store->SetActive(false);
    s.ui->OnTimesUp();
    EXPECT_TRUE(s.Fail_Store->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
}

// The Part's example: 37.8 s left, health 212.5, three targets: 37 + 212 + 300 = 549.
TEST(Success, PanelSevenSecondsAfterTheWinOpensTheNextLevelAndPaysTheBonus) {
    LevelScene s;
    Prefs::SetInt("TotalEarning", 51);
    s.build();
    s.startPlaying();
    s.run(5.1);  // totalkills is read 5 s after the start
    LogLines log;
    auto* music = s.hudObject->AddComponent<AudioSource>();
    music->clip = std::make_shared<AudioClip>("music");
    // The clip is 100 s long, far more than the 7 s that follow, so if the music is silent at the
    // panel it was stopped and did not run out.
    music->clip->length = 100;
    music->Play();
    s.ui->Bg_Music = music;
    // The timer goes on during the 7 s of the success flight: 37.8 s are left at the panel.
    s.timer->timeToCompleteLevel = 37.8f + 7.0f;
    DamageGiver::instance->MaxHealth = 212.5f;
    for (int i = 0; i < 3; ++i) s.handler->EnemyKilled();
    // The HUD clears and the camera flies.
    for (GameObject* hidden : {s.Timerbar, s.enemybar, s.Pause, s.Map, s.HealthBar, s.PlayerControl,
                               s.Allpowerups, s.ibutton})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
    EXPECT_TRUE(s.flight->enabled());
    EXPECT_TRUE(s.flight->GetBool("cinamatic"));
    s.run(6.9);
    EXPECT_FALSE(s.Success_Store->activeSelf());
    // The unlock is saved with the panel and not at the win: the key is still 0 after 6.9 s.
    EXPECT_EQ(Prefs::GetInt("UnlockedLevel0"), 0);
    s.run(0.1);
    EXPECT_TRUE(s.Success_Store->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(Prefs::GetInt("UnlockedLevel0"), 1);
    EXPECT_TRUE(s.Rewards->activeSelf());
    // Fractions are dropped, not rounded: 37.8 s gives 37 where rounding would give 38, and 212.5
    // gives 212.
    EXPECT_EQ(s.ui->timebonus->text, "37");
    EXPECT_EQ(s.ui->healthbonus->text, "212");
    EXPECT_EQ(s.ui->killbonus->text, "3 x 100");
    EXPECT_EQ(s.ui->totalbonus->text, "549");
    EXPECT_EQ(log.count("Total Bonus: 549"), 1);
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 51 + 549);
    EXPECT_EQ(s.ui->currency->text, "51");  // the balance text is not refreshed
}

TEST(Success, UnlocksOnlyTheHighestOpenLevelAndNeverPastTheLast) {
    // Levels count from 0, so with 15 levels the last index is 14. `earned` is 1 where the win
    // must pay a bonus.
    struct Case {
        int mode, level, unlocked, levels, unlockedAfter, earned;
    };
    const Case cases[] = {
        {0, 3, 3, 15, 4, 1},   // the highest open level: the next opens
        {0, 3, 4, 15, 4, 1},   // won again: nothing more opens
        {0, 14, 14, 15, 14, 1}, // the last level of the scene
        {1, 0, 0, 15, 1, 0},   // mode 1: its own key, no bonus
    };
    for (const Case& c : cases) {
        LevelScene s;
        Prefs::SetInt("Mode", c.mode);
        Prefs::SetInt("Level", c.level);
        Prefs::SetInt("UnlockedLevel" + std::to_string(c.mode), c.unlocked);
        s.build(c.levels);
        s.startPlaying();
        s.run(2.5);
        for (int i = 0; i < 3; ++i) s.handler->EnemyKilled();
        s.run(7.1);
        EXPECT_TRUE(s.Success_Store->activeSelf());
        EXPECT_EQ(Prefs::GetInt("UnlockedLevel" + std::to_string(c.mode)), c.unlockedAfter) << c.level;
        EXPECT_EQ(Prefs::GetInt("TotalEarning") > 0, c.earned == 1) << c.mode;
        EXPECT_EQ(s.Rewards->activeSelf(), c.earned == 1);
        if (c.mode != 0) {
            // The earlier cases saved 4 and 14 under this key, so reading 0 here relies on each
            // new LevelScene starting with cleared Prefs.
            EXPECT_EQ(Prefs::GetInt("UnlockedLevel0"), 0);
        }
    }
}

TEST(Coins, PickupsCreditTheBalanceAndTheRewardDoublesThem) {
    LevelScene s;
    Prefs::SetInt("TotalEarning", 5);
    s.build();
    s.startPlaying();
    // Each pickup adds to both counters: 3 x 10 makes collectedCoins 30 and the balance 5 + 30 =
    // 35. The doubling adds those 30 again for 65 but leaves the text at 35.
    for (int i = 0; i < 3; ++i) s.ui->AddCoins(10);
    EXPECT_EQ(s.ui->collectedCoins, 30);
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 35);
    EXPECT_EQ(s.ui->currency->text, "35");
    s.ui->TwoxCoins();
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 65);
    EXPECT_EQ(s.ui->currency->text, "35");
}

// A balance at the top of the 32-bit range stays there: pickups, the doubling reward and
// the level bonus all stop at the largest int instead of saving a negative balance.
TEST(Coins, EveryCreditStopsAtTheLargestBalance) {
    LevelScene s;
    Prefs::SetInt("TotalEarning", INT_MAX - 5);
    Prefs::SetInt("Mode", 0);
    s.build();
    s.startPlaying();
    // Adding 10 to INT_MAX - 5 would pass the top by 5, so the sum is held at INT_MAX and the text
    // shows that same value.
    s.ui->AddCoins(10);
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), INT_MAX);
    EXPECT_EQ(s.ui->currency->text, std::to_string(INT_MAX));
    s.ui->TwoxCoins();
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), INT_MAX);
    s.ui->collectedCoins = INT_MAX;
    s.ui->AddCoins(1);
    EXPECT_EQ(s.ui->collectedCoins, INT_MAX);
    s.ui->CalculateBonus();
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), INT_MAX);
}

TEST(Hud, AttackButtonBitesWithThePlayersController) {
    LevelScene s;
    s.build();
    s.startPlaying();
    s.ui->Attack();
    EXPECT_TRUE(s.controllers[0]->isAttack);
    EXPECT_FALSE(s.controllers[1]->isAttack);
}

TEST(Hud, LeavingButtonsLoadTheirScenesAtTimeScaleOne) {
    struct Case {
        void (UiManager::*button)();
        std::string scene;
        // NextLevelButton leaves AudioListener::pause set, while the other two clear it.
        bool clearsAudioPause;
    };
    const Case cases[] = {{&UiManager::HomeButton, "Pl_mainmenu", true},
                          {&UiManager::NextLevelButton, "LevelSelection", false},
                          {&UiManager::RestartButton, "Mode0Gameplay", true}};
    for (const Case& c : cases) {
        LevelScene s;
        for (const char* name : {"Pl_mainmenu", "LevelSelection", "Mode0Gameplay"})
            s.engine.scenes().addScene(name, [](Engine&, ObjectTree&) {});
        // The third scene added, index 2, is made current before the level is built, so
        // RestartButton has Mode0Gameplay to load again.
        s.engine.scenes().loadNow(2);
        s.build();
        s.startPlaying();
        s.ui->OutOfTime();
        EXPECT_TRUE(AudioListener::pause);
        (s.ui->*c.button)();
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(AudioListener::pause, !c.clearsAudioPause);
        // The new scene is read after a frame, whereas the time scale is right as soon as the
        // button returns. The old UiManager is gone by then.
        s.frames(1);
        EXPECT_EQ(s.engine.scenes().activeScene().name, c.scene);
        EXPECT_FALSE(UiManager::instance);
    }
}

}  // namespace
}  // namespace sj::test
