/*
 * Kills the player in the shipped gameplay scene and takes the rewarded video offered on the
 * revive panel, once to the end and once cut short. The fixture builds the ad object and the
 * button in code and binds the button's onWatched to the revive operation. The tests then tap
 * controls by path and read the outcome from the controller, the panels, the time scale and the
 * saved coins. Each test calls die() first, because the panel has to be up before its button is
 * tapped.
 */
#include <gtest/gtest.h>

#include "ads/AdsClasses.h"
#include "ads/HouseAdOverlay.h"
#include "ads/RewardedAdButton.h"
#include "ads/VelmoraAds.h"
#include "level_play/GameplaySceneKit.h"
#include "platform/core/GameSettings.h"
#include "platform/net/AppPaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sj::test {
namespace {

// The shipped gameplay scene with the ad layer of a run (as the consent scene leaves
// it) and a rewarded revive button on the revive panel, bound the way a scene binds it.
class RewardedRevive : public ::testing::Test {
protected:
    void SetUp() override {
        registerAdsClasses();
        AppPaths::SetStreamingAssetsPath(std::string(SJ_SOURCE_DIR) + "/content");
        VelmoraAds::SetProvider(nullptr);
        VelmoraAds::_instance = nullptr;
        // Both tests read this amount back at the end, so a revive that charged coins would show
        // as a change from 99.
        Prefs::SetInt("TotalEarning", 99);
        Prefs::SetInt("Mode", 0);
        Prefs::SetInt("Level", 0);
        scene.load();
        GameObject* ads = scene.engine.createObject("Ads");
        ads->AddComponent<VelmoraAds>();
        GameObject* panel = scene.find("Canvas/RevivePanel");
        // Being a child of the panel gives the button the path Canvas/RevivePanel/AdReviveButton,
        // which the tests tap.
        GameObject* b = scene.engine.createObject("AdReviveButton", &panel->transform());
        auto* rect = b->AddComponent<RectTransform>();
        rect->sizeDelta = {260, 70};
        rect->setAnchoredPosition({0, -240});
        b->AddComponent<Image>();
        button = b->AddComponent<RewardedAdButton>();
        button->sceneIndex = 3;
        // The call is filled in by hand, target included, since no scene file supplies this
        // binding.
        BoundCall revive;
        revive.targetPath = "UiManager";
        revive.className = "UiManager";
        revive.operation = "ReviveThroughaAds";
        revive.target = scene.find("UiManager")->GetComponent<UiManager>();
        button->onWatched.boundCalls.push_back(revive);
        // The click does no more than request the video; the revive hangs on onWatched.
        b->AddComponent<Button>()->onClick.AddListener(button, [this] { button->Request(); });
        scene.run(1);
    }
    // Provider, instance and content path are static state that outlives the fixture, so they are
    // put back here for the next test.
    void TearDown() override {
        VelmoraAds::SetProvider(nullptr);
        VelmoraAds::_instance = nullptr;
        AppPaths::Reset();
    }
    void die() {
        scene.player()->GetComponent<Human_Controller1>()->Dead();
        scene.frames(2);
        ASSERT_TRUE(scene.shown("Canvas/RevivePanel"));
    }

    GameplayScene scene;
    RewardedAdButton* button = nullptr;
};

TEST_F(RewardedRevive, WatchedToTheEndThePlayerIsBackWithFullHealth) {
    die();
    scene.tap("Canvas/RevivePanel/AdReviveButton");
    HouseAdOverlay* overlay = HouseAdOverlay::find();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->rewardedShown());
    EXPECT_EQ(Time::timeScale(), 0.0f);  // the revive countdown waits for the video
    // Long enough for Close to take effect; after 2 s, as the next test shows, it does not yet.
    // The panel is still up at this point because the reward waits for the tap on Close, not for
    // the end of the video.
    scene.run(5.2);
    EXPECT_TRUE(scene.shown("Canvas/RevivePanel"));
    scene.tap("HouseAds/Rewarded/Close");
    EXPECT_FALSE(overlay->rewardedShown());
    auto* controller = scene.player()->GetComponent<Human_Controller1>();
    EXPECT_FALSE(controller->isDead);
    EXPECT_TRUE(controller->enabled());
    EXPECT_EQ(DamageGiver::instance->MaxHealth, 300);
    EXPECT_FALSE(scene.shown("Canvas/RevivePanel"));
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 99);  // the ad paid, not the coins
    // Runs on after the revive to see that the interrupted countdown does not bring up the fail
    // panel later.
    scene.run(8);
    EXPECT_FALSE(scene.shown("Canvas/FailPanel"));
}

TEST_F(RewardedRevive, ClosedEarlyNothingIsGrantedAndTheOfferRunsOut) {
    die();
    scene.tap("Canvas/RevivePanel/AdReviveButton");
    scene.run(2);
    scene.tap("HouseAds/Rewarded/Close");  // not active yet: nothing happens
    EXPECT_TRUE(HouseAdOverlay::find()->rewardedShown());
    scene.tap("HouseAds/Rewarded/Skip");
    EXPECT_FALSE(HouseAdOverlay::find()->rewardedShown());
    // Time has to run again here, or the countdown would stay frozen and the wait for the fail
    // panel below would run out.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(scene.player()->GetComponent<Human_Controller1>()->isDead);
    EXPECT_TRUE(scene.shown("Canvas/RevivePanel"));
    EXPECT_TRUE(scene.runUntil([&] { return scene.shown("Canvas/FailPanel"); }, 12));
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 99);
}

}  // namespace
}  // namespace sj::test
