// A run started on a later screen than the consent screen (a developer's --scene start)
// has no facade: the banner placements skip, and a player's press on a reward or store
// button makes the facade that then serves the rest of the run.
#include <gtest/gtest.h>

#include "AdsTestKit.h"
#include "ads/AdsClasses.h"
#include "ads/HouseAdOverlay.h"
#include "ads/RateUS.h"
#include "ads/RewardedAdButton.h"
#include "ads/ShowSmartBanner.h"
#include "ads/VelmoraAds.h"
#include "platform/core/Engine.h"
#include "platform/net/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiClasses.h"

namespace sj::test {
namespace {

class FacadeOnDemand : public ::testing::Test {
protected:
    void SetUp() override {
        registerUiClasses();
        registerAdsClasses();
        AppPaths::SetStreamingAssetsPath(std::string(SJ_SOURCE_DIR) + "/content");
        VelmoraAds::SetProvider(nullptr);
        VelmoraAds::_instance = nullptr;
        // Two screens without a facade; the first asks for a banner when shown.
        engine.scenes().addScene("Menu", [](Engine& e, ObjectTree& t) {
            auto o = e.makeDetachedObject("Menu");
            o->AddComponent<ShowSmartBanner>()->sceneIndex = 2;
            t.roots.push_back(o.get());
            t.objects.push_back(std::move(o));
        });
        engine.scenes().addScene("Next", [](Engine& e, ObjectTree& t) {
            auto o = e.makeDetachedObject("Next");
            t.roots.push_back(o.get());
            t.objects.push_back(std::move(o));
        });
        ASSERT_EQ(engine.scenes().loadNow(0), "");
        engine.frame(0.02);
    }
    void TearDown() override {
        UrlOpener::SetLauncher({});
        VelmoraAds::_instance = nullptr;
    }
    void frames(double seconds) {
        for (double t = 0; t < seconds; t += 0.02) engine.frame(0.02);
    }
    AdsFolders folders;
    Engine engine;
};

TEST_F(FacadeOnDemand, ARewardPressMakesTheFacadeForTheRestOfTheRun) {
    EXPECT_EQ(VelmoraAds::Instance(), nullptr);  // the banner placement made none
    EXPECT_EQ(HouseAdOverlay::find(), nullptr);
    GameObject* obj = engine.createObject("Reward");
    auto* button = obj->AddComponent<RewardedAdButton>();
    int rewards = 0;
    VelmoraAds* facade = nullptr;
    button->Request();
    facade = VelmoraAds::Instance();
    ASSERT_NE(facade, nullptr);
    // Made past the consent screen: no interstitial is owed on the screens that follow.
    EXPECT_FALSE(facade->show_MainMenu_Ad);
    EXPECT_FALSE(facade->SelectionSceneAds);
    ASSERT_NE(HouseAdOverlay::find(), nullptr);
    EXPECT_TRUE(HouseAdOverlay::find()->rewardedShown());
    HouseAdOverlay::find()->SkipRewarded();

    // A banner asked for in the frame the facade was made stays: its start-up ran at once.
    facade->ShowSmartBanner(2);
    engine.frame(0.02);
    EXPECT_TRUE(HouseAdOverlay::find()->bannerShown());

    // The next screen still has it, and a watched video pays through the same facade.
    ASSERT_EQ(engine.scenes().loadNow(1), "");
    engine.frame(0.02);
    EXPECT_EQ(VelmoraAds::Instance(), facade);
    facade->ShowRewardedVideo(2, [&] { ++rewards; });
    frames(5.2);
    HouseAdOverlay::find()->CloseRewarded();
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(folders.logged("No ad facade in this run yet", false));
}

TEST_F(FacadeOnDemand, AStorePressOpensItsPageOnceThroughTheMadeFacade) {
    GameSettings::Set(GameSettings::kRateUsAddress, "https://store.example/rate");
    std::vector<std::string> opened;
    UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    GameObject* rate = engine.createObject("RateUs");
    auto* rateButton = rate->AddComponent<Button>();
    rate->AddComponent<RateUS>();
    engine.frame(0.02);
    rateButton->onClick.Invoke();
    rateButton->onClick.Invoke();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/rate", "https://store.example/rate"}));
    EXPECT_NE(VelmoraAds::Instance(), nullptr);
    EXPECT_EQ(engine.roots().size(), 4u);  // the screen, the button, one facade, its overlay
}

}  // namespace
}  // namespace sj::test
