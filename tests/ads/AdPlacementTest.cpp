/*
 * Tests the ad facade, VelmoraAds, and the scripts that ask it for ads, with two fixtures.
 * AdPlacement gives the facade a RecordingProvider and compares the list of calls that reach it;
 * HouseAds sets no provider and looks at the overlay and the time scale instead. Game time moves
 * only when a test calls engine.frame, in steps of 0.02 s. The provider and the facade instance
 * are static, so both fixtures clear them in TearDown.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "AdsTestKit.h"
#include "ads/AdsClasses.h"
#include "ads/BackToMainMenuAd.h"
#include "ads/HouseAdOverlay.h"
#include "ads/HouseAdProvider.h"
#include "ads/LoadingAd.h"
#include "ads/MoreGames.h"
#include "ads/NativePanel.h"
#include "ads/RateUS.h"
#include "ads/PanelAds.h"
#include "ads/PrivacyPolicyAd.h"
#include "ads/RewardedAdButton.h"
#include "ads/SelectionSceneAds.h"
#include "ads/VelmoraAds.h"
#include "ads/VelmoraIconAd.h"
#include "platform/core/Engine.h"
#include "platform/core/TimeState.h"
#include "platform/net/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiClasses.h"

namespace sj::test {
namespace {

// Writes down what the facade asks for; can be told to throw.
class RecordingProvider : public AdProvider {
public:
    std::vector<std::string> calls;
    bool fail = false;
    std::function<void(bool)> lastRewarded;

    // The call is written down before the throw, so a failing call still appears in the list.
    void note(std::string s) {
        calls.push_back(std::move(s));
        if (fail) throw std::runtime_error("provider down");
    }
    void initialise(bool consent) override { note(consent ? "init consent" : "init"); }
    void showBanner(int i) override { note("banner " + std::to_string(i)); }
    void hideBanner() override { note("hide banner"); }
    void showInterstitial(int i) override { note("interstitial " + std::to_string(i)); }
    // Scene index and position in pairs. Position 2 occurs twice, so a test can tell which of the
    // two scenes is picked.
    std::vector<AdPlacement> configuredScenes() const override { return {{4, 1}, {6, 2}, {7, 2}}; }
    void showNativeAd(GameObject&, int i) override { note("native " + std::to_string(i)); }
    void hideNativeAd(int i) override { note("hide native " + std::to_string(i)); }
    void showIconAd(GameObject&, int i) override { note("icon " + std::to_string(i)); }
    void hideIconAd(GameObject&, int i) override { note("hide icon " + std::to_string(i)); }
    void loadRewardedVideo(int i) override { note("load rewarded " + std::to_string(i)); }
    bool isRewardedVideoAvailable(int) const override {
        // Throws by itself because note changes the list and this method is const; availability
        // questions are therefore not recorded.
        if (fail) throw std::runtime_error("provider down");
        return true;
    }
    void showRewardedVideo(int i, std::function<void(bool)> done) override {
        // Kept before note runs, so the callback is stored even when note throws. A test calls it
        // later to play the end of the video, with true for a full viewing.
        lastRewarded = std::move(done);
        note("rewarded " + std::to_string(i));
    }
    std::string rateUsAddress() const override { return "https://store.example/rate"; }
    std::string moreAppsAddress() const override { return "https://store.example/more"; }
};

// Below this point the plain name AdPlacement means this fixture, no longer the element type of
// configuredScenes.
class AdPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        registerUiClasses();
        registerAdsClasses();
        VelmoraAds::SetProvider(provider);
        // A static flag that would otherwise carry over from the test before.
        BackToMainMenuAd::isBack = false;
        GameObject* obj = engine.createObject("Ads");
        facade = obj->AddComponent<VelmoraAds>();
        // Lets the facade start up; what it asks for by itself is then cleared, so a test sees
        // only the calls it caused.
        engine.frame(0.02);
        provider->calls.clear();
    }
    void TearDown() override {
        // Static as well: the instance would otherwise point at a component of an engine that is
        // gone.
        VelmoraAds::SetProvider(nullptr);
        VelmoraAds::_instance = nullptr;
    }
    template <class T>
    T* placement(const char* name) {
        GameObject* obj = engine.createObject(name);
        // Switched off before the component is added, so a test can fill in fields such as
        // sceneIndex before shown() turns the script on.
        obj->SetActive(false);
        return obj->AddComponent<T>();
    }
    void shown(Component* c, bool on) {
        c->gameObject().SetActive(on);
        engine.frame(0.02);
    }

    // Members are destroyed in reverse order: the engine and its components go first, while the
    // provider and the folders still exist.
    AdsFolders folders;
    std::shared_ptr<RecordingProvider> provider = std::make_shared<RecordingProvider>();
    Engine engine;
    VelmoraAds* facade = nullptr;
};

TEST_F(AdPlacement, TheMainMenuShowsAnInterstitialOnlyOnTheSecondReturn) {
    facade->show_MainMenu_Ad = true;
    auto* menu = placement<BackToMainMenuAd>("Menu");
    menu->sceneIndex = 2;
    // One row for each time the menu is shown. The first return brings only a banner, the second
    // puts the interstitial before it, and the third is back to the banner because the request
    // flag has been used up.
    std::vector<std::vector<std::string>> expected = {
        {"hide banner", "banner 2"},
        {"interstitial 2", "hide banner", "banner 2"},
        {"hide banner", "banner 2"},
    };
    for (const auto& want : expected) {
        // Drops what hiding the menu in the round before may have asked for.
        provider->calls.clear();
        shown(menu, true);
        EXPECT_EQ(provider->calls, want);
        shown(menu, false);
    }
    EXPECT_FALSE(facade->show_MainMenu_Ad);
}

TEST_F(AdPlacement, PlacementScriptsAskForTheirAdsWhenShownAndHidden) {
    // Asks for one interstitial at the next selection screen; the second showing below proves that
    // the request is spent.
    facade->SelectionSceneAds = true;
    auto* selection = placement<SelectionSceneAds>("Selection");
    selection->sceneIndex = 3;
    shown(selection, true);
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"interstitial 3", "hide banner", "banner 3"}));
    shown(selection, false);
    provider->calls.clear();
    shown(selection, true);  // the flag was used: the banner only
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"hide banner", "banner 3"}));

    // A loading screen takes its banner away when it closes and puts no other in its place, unlike
    // the panel below.
    auto* loading = placement<LoadingAd>("Loading");
    loading->sceneIndex = 5;
    provider->calls.clear();
    shown(loading, true);
    shown(loading, false);
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"hide banner", "banner 5", "hide banner"}));

    auto* panel = placement<PanelAds>("Panel");
    // Two different indexes tell the banners apart: 8 while the panel is open, 1 once it has
    // closed.
    panel->PanelAdsIndex = 8;
    panel->SmartBannerIndex = 1;
    provider->calls.clear();
    shown(panel, true);
    shown(panel, false);
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"hide banner", "banner 8", "hide banner", "banner 1"}));

    // No scene index is set here, so the script hides the banner, asks for no new one and logs the
    // reminder.
    auto* privacy = placement<PrivacyPolicyAd>("Privacy");
    provider->calls.clear();
    shown(privacy, true);
    EXPECT_EQ(provider->calls, std::vector<std::string>{"hide banner"});
    EXPECT_TRUE(folders.logged("Add Scene Index in PrivacyPolicyAd"));
}

TEST_F(AdPlacement, IconAdsRefreshEveryEightAndAHalfSecondsAndTheNativeCrossWaitsFive) {
    auto* icon = placement<VelmoraIconAd>("Icon");
    icon->sceneIndex = 9;
    shown(icon, true);
    for (int i = 0; i < 430; ++i) engine.frame(0.02);  // 8.6 s
    // The run passes the refresh at 8.5 s but stays far short of the next at 17 s. One refresh is
    // a hide followed by a new request, which gives three calls with the first one.
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"icon 9", "hide icon 9", "icon 9"}));
    shown(icon, false);
    EXPECT_EQ(provider->calls.back(), "hide icon 9");

    auto* native = placement<NativePanel>("Native");
    GameObject* cross = engine.createObject("Cross");
    cross->SetActive(false);
    native->Cross = cross;
    shown(native, true);
    // 240 frames are 4.8 s, just short of the five seconds; the 20 frames after them bring it to
    // 5.2 s.
    for (int i = 0; i < 240; ++i) engine.frame(0.02);
    EXPECT_FALSE(cross->activeSelf());
    for (int i = 0; i < 20; ++i) engine.frame(0.02);
    EXPECT_TRUE(cross->activeSelf());
    // Closing the panel must hide the cross again, or the next showing would begin with it
    // visible.
    shown(native, false);
    EXPECT_FALSE(cross->activeSelf());
}

TEST_F(AdPlacement, TheFacadeLogsItsCallsAndSwallowsProviderErrors) {
    // Positions are looked up in configuredScenes: 2 belongs to scenes 6 and 7, and the first of
    // them is asked for.
    facade->ShowInterstitialByPosition(2);
    facade->ShowInterstitialByPosition(5);  // no scene has that position: nothing, but logged
    EXPECT_EQ(provider->calls, std::vector<std::string>{"interstitial 6"});
    int logged = 0;
    // Adds 1 for each line that matches exactly. Two matches mean that the call which found no
    // scene was logged too.
    for (const auto& l : folders.infos) logged += l == "ShowInterstitial";
    EXPECT_EQ(logged, 2);

    // From here the provider throws on each call. The facade must turn that into a log line and
    // answer the availability question with false.
    provider->fail = true;
    EXPECT_NO_THROW(facade->ShowSmartBanner(1));
    EXPECT_NO_THROW(facade->ShowRewardedVideo(1));
    EXPECT_FALSE(facade->IsRewardedVideoAvailable(1));
    EXPECT_TRUE(folders.logged("provider down"));
}

TEST_F(AdPlacement, RateUsAndMoreGamesButtonsOpenTheProvidersStorePages) {
    std::vector<std::string> opened;
    // Stands in for the system's launcher, so no browser opens. The last argument is the address,
    // and true reports a successful start.
    UrlOpener::SetLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    GameObject* rate = engine.createObject("RateUs");
    auto* rateButton = rate->AddComponent<Button>();
    rate->AddComponent<RateUS>();
    GameObject* more = engine.createObject("MoreGames");
    auto* moreButton = more->AddComponent<Button>();
    more->AddComponent<MoreGames>();
    // The button scripts need a frame to start before the clicks are sent.
    engine.frame(0.02);
    rateButton->onClick.Invoke();
    moreButton->onClick.Invoke();
    // The launcher is shared by the whole process and holds a reference to the local list, so it
    // must be removed before the test returns.
    UrlOpener::SetLauncher({});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/rate", "https://store.example/more"}));
    EXPECT_TRUE(folders.logged("RateUs", false));
    EXPECT_TRUE(folders.logged("MoreApps", false));
}

TEST_F(AdPlacement, OneFacadeServesTheRunAndCopiesRemoveThemselves) {
    GameObject* second = engine.createObject("Ads2");
    second->AddComponent<VelmoraAds>();
    engine.frame(0.02);
    // The earlier facade stays the instance, and the copy disappears with its whole object, not
    // just its component.
    EXPECT_EQ(VelmoraAds::Instance(), facade);
    EXPECT_EQ(engine.find("Ads2"), nullptr);
}

TEST_F(AdPlacement, ARewardedButtonRunsItsRewardOnlyWhenTheVideoWasWatched) {
    GameObject* obj = engine.createObject("Reward");
    auto* button = obj->AddComponent<RewardedAdButton>();
    int rewards = 0;
    button->onWatched.AddListener([&] { ++rewards; });
    button->Request();
    // Stops the test here if no callback arrived, since calling an empty std::function throws.
    ASSERT_TRUE(provider->lastRewarded);
    provider->lastRewarded(false);
    EXPECT_EQ(rewards, 0);
    button->Request();
    provider->lastRewarded(true);
    EXPECT_EQ(rewards, 1);
    // A screen left while the video ran gets nothing and does not crash.
    button->Request();
    // A copy of the callback outlives the button, as it would in an ad still playing. The object
    // is destroyed and a frame runs before the answer comes, so a late true must find nobody to
    // reward and the count stays at 1.
    auto answer = provider->lastRewarded;
    engine.destroy(obj);
    engine.frame(0.02);
    answer(true);
    EXPECT_EQ(rewards, 1);
}

// The provider that ships with the game, on its own overlay.
class HouseAds : public ::testing::Test {
protected:
    void SetUp() override {
        registerUiClasses();
        registerAdsClasses();
        // Points at the content folder of the source tree, so the promotions that really ship are
        // tested.
        AppPaths::SetStreamingAssetsPath(std::string(SJ_SOURCE_DIR) + "/content");
        // With no provider set, the facade turns to the one that ships.
        VelmoraAds::SetProvider(nullptr);
        GameObject* obj = engine.createObject("Ads");
        facade = obj->AddComponent<VelmoraAds>();
        engine.frame(0.02);
    }
    void TearDown() override {
        VelmoraAds::SetProvider(nullptr);
        VelmoraAds::_instance = nullptr;
    }
    void frames(double seconds) {
        // Runs whole frames only, so the time played can exceed the request by up to one step of
        // 0.02 s.
        for (double t = 0; t < seconds; t += 0.02) engine.frame(0.02);
    }
    AdsFolders folders;
    Engine engine;
    VelmoraAds* facade = nullptr;
};

TEST_F(HouseAds, TheRewardedCountdownPausesTheGameAndOnlyAFullViewingEarns) {
    HouseAdOverlay* overlay = HouseAdOverlay::find();
    ASSERT_NE(overlay, nullptr);
    // The times 4.8 s and 5.2 s lie on either side of the countdown's end. The third case shows
    // that closing is refused before that point, while skipping is possible at any of the times
    // tried but earns nothing.
    struct Case {
        const char* what;
        double watchSeconds;
        bool pressClose;  // else skip
        int rewards;
    } cases[] = {
        {"skipped at once", 0.1, false, 0},
        {"skipped a moment before the end", 4.8, false, 0},
        {"close pressed before the end does nothing", 2.0, true, 0},
        {"watched to the end and closed", 5.2, true, 1},
    };
    for (const Case& c : cases) {
        // Starts each case at normal speed, so the final check shows that the ad restored it.
        Time::setTimeScale(1);
        int rewards = 0;
        facade->ShowRewardedVideo(2, [&] { ++rewards; });
        ASSERT_TRUE(overlay->rewardedShown()) << c.what;
        EXPECT_EQ(Time::timeScale(), 0.0f) << c.what;
        // The time scale is 0 while the ad is open, so the countdown has to follow unscaled time;
        // on scaled time the last case would never earn its reward.
        frames(c.watchSeconds);
        if (c.pressClose) overlay->CloseRewarded();
        else overlay->SkipRewarded();
        EXPECT_EQ(rewards, c.rewards) << c.what;
        // Leaves the overlay closed for the next case.
        if (overlay->rewardedShown()) overlay->SkipRewarded();  // close pressed too early
        EXPECT_FALSE(overlay->rewardedShown()) << c.what;
        EXPECT_EQ(Time::timeScale(), 1.0f) << c.what;
        // Checked a second time because skipping after a refused close must not pay out either.
        EXPECT_EQ(rewards, c.rewards) << c.what;
    }
}

TEST_F(HouseAds, BannersAndInterstitialsShowTheShippedPromotions) {
    HouseAdOverlay* overlay = HouseAdOverlay::find();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->bannerShown());  // the facade hides the banner at start
    facade->ShowSmartBanner(1);
    EXPECT_TRUE(overlay->bannerShown());
    GameObject* title = engine.find("HouseAds/Banner/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->GetComponent<Text>()->text.empty());
    facade->HideBanner();
    EXPECT_FALSE(overlay->bannerShown());

    facade->ShowInterstitial(1);
    EXPECT_TRUE(overlay->interstitialShown());
    // An interstitial stops the game just as a rewarded video does, and closing it lets time run
    // again.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    overlay->CloseInterstitial();
    EXPECT_EQ(Time::timeScale(), 1.0f);

    GameObject* panel = engine.createObject("NativePanel");
    facade->ShowNativeAd(panel, 3);
    ASSERT_EQ(panel->transform().children().size(), 1u);
    // Hiding names only the index, so the panel that was filled for index 3 has to be remembered
    // from the call that showed it.
    facade->HideNativeAd(3);
    // The ad's object leaves the panel only once a frame has run.
    engine.frame(0.02);
    EXPECT_TRUE(panel->transform().children().empty());
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(folders.errors.empty()) << folders.errors.front();  // the shipped data reads cleanly
}

}  // namespace
}  // namespace sj::test
