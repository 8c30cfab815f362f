#pragma once
// What serves the advertising facade's requests. The game ships one provider, the
// house-ad provider, which shows the game's own promotions from shipped data; the
// facade only forwards to whichever provider is set. A provider may throw: the facade
// catches and logs, so nothing reaches the screens.
#include <functional>
#include <string>
#include <vector>

namespace sj {

class GameObject;

// A placement the provider's configuration knows: its scene index and position.
struct AdPlacement {
    int sceneIndex = 0;
    int position = 0;
};

class AdProvider {
public:
    virtual ~AdProvider() = default;

    virtual void initialise(bool userConsent) = 0;
    virtual void showBanner(int sceneIndex) = 0;
    virtual void hideBanner() = 0;
    virtual void showInterstitial(int sceneIndex) = 0;
    virtual std::vector<AdPlacement> configuredScenes() const = 0;
    virtual void showNativeAd(GameObject& panel, int sceneIndex) = 0;
    virtual void hideNativeAd(int sceneIndex) = 0;
    virtual void showIconAd(GameObject& icon, int sceneIndex) = 0;
    virtual void hideIconAd(GameObject& icon, int sceneIndex) = 0;
    virtual void loadRewardedVideo(int sceneIndex) = 0;
    virtual bool isRewardedVideoAvailable(int sceneIndex) const = 0;
    // `finished` is told once whether the video was watched to its end (false when it
    // was closed early or could not be shown).
    virtual void showRewardedVideo(int sceneIndex, std::function<void(bool watched)> finished) = 0;
    virtual std::string rateUsAddress() const = 0;
    virtual std::string moreAppsAddress() const = 0;
};

}  // namespace sj
