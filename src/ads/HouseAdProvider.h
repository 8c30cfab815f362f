#pragma once
// The provider that ships with the game: it needs no network and shows the game's own
// promotions from content/ads (banners, interstitials, native and icon ads by scene
// index, the rewarded countdown) on the house-ad overlay and on the panels the screens
// hand it. Store addresses come from the settings.
#include <map>

#include "ads/AdProvider.h"
#include "ads/HouseAdCatalogue.h"
#include "platform/core/Ref.h"

namespace sj {

class HouseAdProvider : public AdProvider {
public:
    void initialise(bool userConsent) override;
    void showBanner(int sceneIndex) override;
    void hideBanner() override;
    void showInterstitial(int sceneIndex) override;
    std::vector<AdPlacement> configuredScenes() const override;
    void showNativeAd(GameObject& panel, int sceneIndex) override;
    void hideNativeAd(int sceneIndex) override;
    void showIconAd(GameObject& icon, int sceneIndex) override;
    void hideIconAd(GameObject& icon, int sceneIndex) override;
    void loadRewardedVideo(int sceneIndex) override;
    bool isRewardedVideoAvailable(int sceneIndex) const override;
    void showRewardedVideo(int sceneIndex, std::function<void(bool watched)> finished) override;
    std::string rateUsAddress() const override;
    std::string moreAppsAddress() const override;

    const HouseAdCatalogue& catalogue() const { return catalogue_; }
    bool consent() const { return consent_; }

    static constexpr const char* kNativeChild = "HouseNativeAd";
    static constexpr const char* kIconChild = "HouseIconAd";

private:
    void ensureLoaded();
    class HouseAdOverlay& overlay();

    HouseAdCatalogue catalogue_;
    bool loaded_ = false;
    bool consent_ = false;
    std::map<int, Ref<GameObject>> natives_;
};

}  // namespace sj
