#pragma once
// The house-ad provider's screen: a canvas above every scene, kept for the program run,
// that shows a banner along the bottom, full-screen interstitials with a close control,
// and the rewarded "video": a full-screen promotion with a visible countdown. Its close
// control only becomes active when the countdown ends, and only then does closing earn
// the reward; the skip control closes it early and earns nothing.
//
// A banner shows until hidden or until the screen that asked for it is left.
// Full-screen ads hold the game (time scale 0) and give back the time scale they found;
// their countdown runs in unscaled time.
#include <functional>
#include <string>

#include "ads/HouseAdCatalogue.h"
#include "platform/core/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sj {

class HouseAdOverlay : public Component {
public:
    static void Describe(ClassBuilder<HouseAdOverlay>& c);

    // Makes the overlay's object (once per engine) and returns it.
    static HouseAdOverlay& ensure(const HouseAdCatalogue& catalogue);
    static HouseAdOverlay* find();

    void showBanner(int sceneIndex);
    void hideBanner();
    bool bannerShown() const;
    void showInterstitial(int sceneIndex);
    bool interstitialShown() const;
    void showRewarded(int sceneIndex, std::function<void(bool watched)> finished);
    bool rewardedShown() const;
    float rewardedSecondsLeft() const { return secondsLeft_; }

    // Bound to the overlay's own controls (scripts may call them too).
    void CloseInterstitial();
    void SkipRewarded();
    void CloseRewarded();

    void Update() override;

    static constexpr const char* kObjectName = "HouseAds";

private:
    void build();
    void fill(GameObject* panel, const HousePromotion* promo);
    void holdGame();
    void releaseGame();
    void endRewarded(bool watched);

    const HouseAdCatalogue* catalogue_ = nullptr;
    Ref<GameObject> banner_, interstitial_, rewarded_;
    Ref<Text> countdown_;
    Ref<Button> rewardedClose_;
    Ref<GameObject> rewardedSkip_;
    std::function<void(bool)> rewardedDone_;
    float secondsLeft_ = 0;
    bool rewardedRunning_ = false;
    std::string bannerOwner_;
    bool bannerOwnerPending_ = false;
    int holds_ = 0;
    float heldScale_ = 1;
};

}  // namespace sj
