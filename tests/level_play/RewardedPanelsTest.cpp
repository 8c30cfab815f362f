// The rewarded buttons of the shipped gameplay scene, pressed as a player presses them:
// two more minutes on the time-up panel and double coins on the success panel, each paid
// only for a video watched to its end. The run starts on the gameplay scene itself, as a
// developer start does, so the first request makes the run's ad facade.
#include <gtest/gtest.h>

#include "GameplaySceneKit.h"
#include "ads/HouseAdOverlay.h"
#include "ads/VelmoraAds.h"
#include "platform/net/AppPaths.h"

namespace sj::test {
namespace {

class RewardedPanels : public ::testing::Test {
protected:
    void SetUp() override {
        AppPaths::SetStreamingAssetsPath(std::string(SJ_SOURCE_DIR) + "/content");
        VelmoraAds::SetProvider(nullptr);
        VelmoraAds::_instance = nullptr;
        Prefs::SetInt("TotalEarning", 40);
        g.load();
        ObjectiveHandler::isC_Tutorialshown = true;  // straight into play
        g.run(6);
        g.tap("Canvas/MissionPanel/OkButton");
        g.run(2.5);
    }
    void TearDown() override {
        VelmoraAds::SetProvider(nullptr);
        VelmoraAds::_instance = nullptr;
        AppPaths::Reset();
    }
    // Presses a rewarded button, lets the video run `seconds` and presses `control`.
    void watch(const std::string& button, double seconds, const char* control) {
        g.tap(button);
        HouseAdOverlay* overlay = HouseAdOverlay::find();
        ASSERT_NE(overlay, nullptr);
        ASSERT_TRUE(overlay->rewardedShown());
        g.run(seconds);
        g.tap(control);
        ASSERT_FALSE(overlay->rewardedShown());
    }
    GameplayScene g;
};

TEST_F(RewardedPanels, TwoMoreMinutesOnlyForAVideoWatchedToTheEnd) {
    TimeController::Instance->timeToCompleteLevel = 0.5f;
    g.run(1);
    ASSERT_TRUE(g.shown("Canvas/OutOfTimePanel"));
    ASSERT_TRUE(g.shown("Canvas/OutOfTimePanel/AdMoreTimeButton"));
    watch("Canvas/OutOfTimePanel/AdMoreTimeButton", 2, "HouseAds/Rewarded/Skip");
    EXPECT_TRUE(g.shown("Canvas/OutOfTimePanel"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(AudioListener::pause);

    watch("Canvas/OutOfTimePanel/AdMoreTimeButton", 5.2, "HouseAds/Rewarded/Close");
    EXPECT_FALSE(g.shown("Canvas/OutOfTimePanel"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FALSE(TimeController::isTimeOver);
    g.run(1);
    EXPECT_NEAR(TimeController::Instance->timeToCompleteLevel, 119, 0.1f);
    EXPECT_EQ(g.text("Canvas/LevelTimer/Timerbar/TimeText"), "01:59");
}

TEST_F(RewardedPanels, DoubleCoinsPaysTheLevelsCoinsOnceAndTheButtonGoes) {
    UiManager::instance->AddCoins(30);  // three coins of 10 picked up in the level
    for (GameObject* person : g.people()) person->GetComponent<HealthManager>()->AplyDamage(100);
    g.run(7.5);
    ASSERT_TRUE(g.shown("Canvas/SuccessPanel"));
    ASSERT_TRUE(g.shown("Canvas/SuccessPanel/AdDoubleCoinsButton"));
    const int afterBonus = Prefs::GetInt("TotalEarning");
    EXPECT_GT(afterBonus, 40 + 30);

    watch("Canvas/SuccessPanel/AdDoubleCoinsButton", 1, "HouseAds/Rewarded/Skip");
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), afterBonus);
    EXPECT_TRUE(g.shown("Canvas/SuccessPanel/AdDoubleCoinsButton"));

    watch("Canvas/SuccessPanel/AdDoubleCoinsButton", 5.2, "HouseAds/Rewarded/Close");
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), afterBonus + 30);
    EXPECT_FALSE(g.shown("Canvas/SuccessPanel/AdDoubleCoinsButton")) << "paid once";
    EXPECT_TRUE(g.shown("Canvas/SuccessPanel"));
    EXPECT_EQ(Time::timeScale(), 0) << "the panel still holds the game";
}

}  // namespace
}  // namespace sj::test
