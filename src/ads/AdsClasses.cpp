/*
 * Ties the component classes of the advertising layer to the text names by which the class
 * registry finds them. One call fills the global registry with every pair, and nothing else
 * happens here.
 */
#include "ads/AdsClasses.h"

#include "ads/AdsConsentFirstController.h"
#include "ads/BackToMainMenuAd.h"
#include "ads/Draviklocal.h"
#include "ads/GameId.h"
#include "ads/HouseAdOverlay.h"
#include "ads/LoadingAd.h"
#include "ads/MiniADdIcon_script.h"
#include "ads/MoreGames.h"
#include "ads/NativePanel.h"
#include "ads/PanelAds.h"
#include "ads/PrivacyPolicyAd.h"
#include "ads/PrivacyTextGetter.h"
#include "ads/Privacy_PolicyUIText.h"
#include "ads/RateUS.h"
#include "ads/RewardedAdButton.h"
#include "ads/SelectionSceneAds.h"
#include "ads/ShowSmartBanner.h"
#include "ads/SwapIcon.h"
#include "ads/VelmoraAds.h"
#include "ads/VelmoraIconAd.h"
#include "ads/VelmoraNativeAd.h"
#include "platform/core/ClassRegistry.h"

namespace sj {

// Has to run before a scene that names one of these classes is loaded. A new advertising component
// needs its header above and a line here.
void registerAdsClasses() {
    auto& r = ClassRegistry::global();
    // The quoted name is what scene files refer to. If a C++ class is renamed, its text must stay,
    // or existing scenes no longer find it.
    r.add<VelmoraAds>("VelmoraAds");
    r.add<GameId>("GameId");
    r.add<Draviklocal>("Draviklocal");
    r.add<HouseAdOverlay>("HouseAdOverlay");
    r.add<SelectionSceneAds>("SelectionSceneAds");
    r.add<BackToMainMenuAd>("BackToMainMenuAd");
    r.add<ShowSmartBanner>("ShowSmartBanner");
    r.add<LoadingAd>("LoadingAd");
    r.add<PanelAds>("PanelAds");
    r.add<PrivacyPolicyAd>("PrivacyPolicyAd");
    r.add<VelmoraIconAd>("VelmoraIconAd");
    r.add<VelmoraNativeAd>("VelmoraNativeAd");
    r.add<SwapIcon>("SwapIcon");
    r.add<NativePanel>("NativePanel");
    r.add<RateUS>("RateUS");
    r.add<MoreGames>("MoreGames");
    r.add<MiniADdIcon_script>("MiniADdIcon_script");
    r.add<RewardedAdButton>("RewardedAdButton");
    r.add<AdsConsentFirstController>("AdsConsentFirstController");
    r.add<Privacy_PolicyUIText>("Privacy_PolicyUIText");
    r.add<PrivacyTextGetter>("PrivacyTextGetter");
}

}  // namespace sj
