/*
 * Forwards ad requests from the screens to one replaceable provider, running each provider call
 * inside guarded so that an exception ends in the log. Instance finds the facade in the scene or
 * returns the kept one, and Awake settles which copy survives. Start then initialises the provider
 * and hides the banner. The provider lives in a static slot apart from the component, so it
 * outlasts any single facade.
 */
#include "ads/VelmoraAds.h"

#include <exception>

#include "ads/HouseAdProvider.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/net/UrlOpener.h"

namespace sj {
namespace {

// A local static is built on first use, so the slot works whatever the order of static
// initialisation. It is returned by reference because provider and SetProvider write to it.
std::shared_ptr<AdProvider>& providerSlot() {
    static std::shared_ptr<AdProvider> p;
    return p;
}

VelmoraAds* findInScene(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots)
        if (auto* f = root->GetComponentInChildren<VelmoraAds>(true)) return f;
    return nullptr;
}

}  // namespace

void VelmoraAds::Describe(ClassBuilder<VelmoraAds>& c) {
    c.field("show_MainMenu_Ad", &VelmoraAds::show_MainMenu_Ad)
        .field("SelectionSceneAds", &VelmoraAds::SelectionSceneAds)
        .field("userConsent", &VelmoraAds::userConsent)
        .op("ShowInterstitial", &VelmoraAds::ShowInterstitial)
        .op("ShowInterstitialByPosition", &VelmoraAds::ShowInterstitialByPosition)
        .op("ShowSmartBanner", &VelmoraAds::ShowSmartBanner)
        .op("HideBanner", &VelmoraAds::HideBanner)
        .op("HideNativeAd", &VelmoraAds::HideNativeAd)
        .op("ShowRewardedVideo", static_cast<void (VelmoraAds::*)(int)>(&VelmoraAds::ShowRewardedVideo))
        .op("LoadRewardedVideo", &VelmoraAds::LoadRewardedVideo)
        .op("RateUs", &VelmoraAds::RateUs)
        .op("MoreApps", &VelmoraAds::MoreApps);
}

AdProvider& VelmoraAds::provider() {
    auto& p = providerSlot();
    // An empty slot is filled here, so setting a null provider brings the house-ad one back at the
    // next call.
    if (!p) p = std::make_shared<HouseAdProvider>();
    return *p;
}

void VelmoraAds::SetProvider(std::shared_ptr<AdProvider> provider) { providerSlot() = std::move(provider); }

VelmoraAds* VelmoraAds::Instance() {
    // A caller may come before Awake has run; the scene is then searched and the find is kept.
    // With no engine or no facade in the scene the result is null, which callers have to test.
    if (_instance) return _instance;
    Engine* engine = Engine::currentOrNull();
    if (!engine) return nullptr;
    _instance = findInScene(engine->roots());
    return _instance;
}

void VelmoraAds::Awake() {
    // The second condition covers a facade that Instance found before its own Awake: _instance
    // already points here, and without the test the object would destroy itself as a surplus copy.
    if (!_instance || _instance.get() == this) {
        _instance = this;
        engine().dontDestroyOnLoad(&gameObject());
    } else {
        engine().destroy(&gameObject());
    }
}

void VelmoraAds::OnDestroy() {
    // A surplus copy being destroyed must not clear the reference to the facade that stays.
    if (_instance.get() == this) _instance = nullptr;
}

void VelmoraAds::Start() {
    // A surplus copy stops here and does not initialise the provider a second time.
    if (_instance.get() != this) return;
    Log::Info("Initialising the ad SDK");
    // userConsent is read at this moment, so it has to be set before Start; a later change does
    // not reach the provider through this call.
    guarded("Initialise", [&] { provider().initialise(userConsent); });
    HideBanner();
}

// Runs f at once, so lambdas may capture the caller's locals by reference. After an exception the
// caller carries on behind the call: when initialise throws, Start still hides the banner.
template <class F>
void VelmoraAds::guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + ": unknown error");
    }
}

void VelmoraAds::ShowInterstitial(int Scene_Index) {
    Log::Info("ShowInterstitial");
    guarded("ShowInterstitial", [&] { provider().showInterstitial(Scene_Index); });
}

void VelmoraAds::ShowInterstitialByPosition(int placeAd_Positon) {
    guarded("ShowInterstitial", [&] {
        // The first match wins: with positions 2, 5, 5 for scenes 1, 3, 4, asking for position 5
        // shows scene 3 only.
        for (const AdPlacement& p : provider().configuredScenes()) {
            if (p.position == placeAd_Positon) {
                provider().showInterstitial(p.sceneIndex);
                break;
            }
        }
    });
    Log::Info("ShowInterstitial");
}

void VelmoraAds::ShowSmartBanner(int Scene_Index) {
    Log::Info("ShowSmartBanner");
    guarded("ShowSmartBanner", [&] {
        // The old banner goes first, so it does not stay up when showBanner throws for the new
        // scene.
        provider().hideBanner();
        provider().showBanner(Scene_Index);
    });
}

void VelmoraAds::HideBanner() {
    Log::Info("HideBanner");
    guarded("HideBanner", [&] { provider().hideBanner(); });
}

void VelmoraAds::ShowNativeAd(GameObject* nativePanel, int Scene_Index) {
    Log::Info("ShowNativeAd");
    guarded("ShowNativeAd", [&] {
        // A null panel is logged as a call but not forwarded, because the provider takes a
        // reference.
        if (nativePanel) provider().showNativeAd(*nativePanel, Scene_Index);
    });
}

void VelmoraAds::HideNativeAd(int Scene_Index) {
    Log::Info("HideNativeAd");
    guarded("HideNativeAd", [&] { provider().hideNativeAd(Scene_Index); });
}

void VelmoraAds::ShowAdIcon(GameObject* adIcon, int Scene_Index) {
    Log::Info("ShowAdIcon");
    guarded("ShowAdIcon", [&] {
        if (adIcon) provider().showIconAd(*adIcon, Scene_Index);
    });
}

void VelmoraAds::HideAdIcon(GameObject* adIcon, int Scene_Index) {
    Log::Info("HideAdIcon");
    guarded("HideAdIcon", [&] {
        if (adIcon) provider().hideIconAd(*adIcon, Scene_Index);
    });
}

void VelmoraAds::MoreAppsShowAdIcon(GameObject* adIcon, int Scene_Index) {
    Log::Info("MoreAppsShowAdIcon");
    guarded("MoreAppsShowAdIcon", [&] {
        // Same provider call as in ShowAdIcon; only the logged name differs.
        if (adIcon) provider().showIconAd(*adIcon, Scene_Index);
    });
}

void VelmoraAds::MoreAppsHideAdIcon(GameObject* adIcon, int Scene_Index) {
    Log::Info("MoreAppsHideAdIcon");
    guarded("MoreAppsHideAdIcon", [&] {
        if (adIcon) provider().hideIconAd(*adIcon, Scene_Index);
    });
}

// Passes an empty listener, so the video runs without telling anyone.
void VelmoraAds::ShowRewardedVideo(int Scene_Index) { ShowRewardedVideo(Scene_Index, nullptr); }

void VelmoraAds::ShowRewardedVideo(int Scene_Index, std::function<void()> onWatched) {
    Log::Info("ShowRewardedVideo");
    guarded("ShowRewardedVideo", [&] {
        // The listener is moved into the provider's callback, which then owns it and may run after
        // this method has returned.
        provider().showRewardedVideo(Scene_Index, [onWatched = std::move(onWatched)](bool watched) {
            // Calling an empty std::function throws, hence the second test; a video that was not
            // watched to its end tells the listener nothing.
            if (watched && onWatched) onWatched();
        });
    });
}

void VelmoraAds::LoadRewardedVideo(int Scene_Index) {
    Log::Info("ShowRewardedVideo");
    guarded("LoadRewardedVideo", [&] { provider().loadRewardedVideo(Scene_Index); });
}

bool VelmoraAds::IsRewardedVideoAvailable(int Scene_Index) {
    // Stays false when the provider throws, so an error reads as no video available.
    bool available = false;
    guarded("IsRewardedVideoAvailable", [&] { available = provider().isRewardedVideoAvailable(Scene_Index); });
    return available;
}

void VelmoraAds::RateUs() {
    guarded("RateUs", [&] {
        // The address is fetched inside the guard too; if the provider throws, no page is opened.
        UrlOpener::Open(provider().rateUsAddress());
        Log::Info("RateUs");
    });
}

void VelmoraAds::MoreApps() {
    guarded("MoreApps", [&] {
        Log::Info("MoreApps");
        UrlOpener::Open(provider().moreAppsAddress());
    });
}

}  // namespace sj
