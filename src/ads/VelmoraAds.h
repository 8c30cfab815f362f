#pragma once
// The advertising facade: every screen asks it for banners, interstitials, native and
// icon ads and rewarded videos by scene index, and it forwards to the ad provider (the
// house-ad provider unless a test sets another). Each call writes its name to the debug
// log; anything the provider throws is caught and logged, never reaching the caller.
//
// One facade serves the program run: the first one created stays across scene changes
// and later copies remove themselves.
#include <functional>
#include <memory>

#include "ads/AdProvider.h"
#include "platform/core/ClassRegistry.h"

namespace sj {

class VelmoraAds : public Component {
public:
    static void Describe(ClassBuilder<VelmoraAds>& c);

    static inline Ref<VelmoraAds> _instance;

    // The next return to the main menu shows an interstitial; cleared when used.
    bool show_MainMenu_Ad = false;
    // The next selection screen shows an interstitial; cleared when used.
    bool SelectionSceneAds = false;
    // Handed to the provider at initialisation.
    bool userConsent = false;

    static VelmoraAds* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowInterstitial(int Scene_Index);
    // The first configured scene whose placement position matches; none shows nothing.
    void ShowInterstitialByPosition(int placeAd_Positon);
    void ShowSmartBanner(int Scene_Index);
    void HideBanner();
    void ShowNativeAd(GameObject* nativePanel, int Scene_Index);
    void HideNativeAd(int Scene_Index);
    void ShowAdIcon(GameObject* adIcon, int Scene_Index);
    void HideAdIcon(GameObject* adIcon, int Scene_Index);
    void MoreAppsShowAdIcon(GameObject* adIcon, int Scene_Index);
    void MoreAppsHideAdIcon(GameObject* adIcon, int Scene_Index);
    void ShowRewardedVideo(int Scene_Index);
    // The same request, with a listener told once the video was watched to its end;
    // the facade itself grants nothing.
    void ShowRewardedVideo(int Scene_Index, std::function<void()> onWatched);
    void LoadRewardedVideo(int Scene_Index);
    bool IsRewardedVideoAvailable(int Scene_Index);
    void RateUs();
    void MoreApps();

    // The provider every facade forwards to (made on first use).
    static AdProvider& provider();
    static void SetProvider(std::shared_ptr<AdProvider> provider);

private:
    template <class F>
    void guarded(const char* what, F&& f);
};

}  // namespace sj
