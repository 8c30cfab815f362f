/*
 * Asks the ad facade for the menu's banner, and on some returns an interstitial, each time the
 * object is enabled.
 */
#include "ads/BackToMainMenuAd.h"

#include "ads/VelmoraAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sj {

void BackToMainMenuAd::Describe(ClassBuilder<BackToMainMenuAd>& c) { c.field("sceneIndex", &BackToMainMenuAd::sceneIndex); }

void BackToMainMenuAd::OnEnable() {
    VelmoraAds* ads = VelmoraAds::Instance();
    if (!ads) return;
    if (isBack && ads->show_MainMenu_Ad) {
        ads->ShowInterstitial(sceneIndex);
        ads->show_MainMenu_Ad = false;
    }
    ads->ShowSmartBanner(sceneIndex);
    // Set last, so the first showing skips the interstitial.
    isBack = true;
}

}  // namespace sj
