/*
 * Uses up the facade's one-time interstitial request, then asks for the banner of sceneIndex.
 */
#include "ads/SelectionSceneAds.h"

#include "ads/VelmoraAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sj {

void SelectionSceneAds::Describe(ClassBuilder<SelectionSceneAds>& c) { c.field("sceneIndex", &SelectionSceneAds::sceneIndex); }

void SelectionSceneAds::OnEnable() {
    VelmoraAds* ads = VelmoraAds::Instance();
    if (!ads) return;
    if (ads->SelectionSceneAds) ads->ShowInterstitial(sceneIndex);
    // Cleared after the test above, so enabling the screen again shows no second interstitial.
    ads->SelectionSceneAds = false;
    ads->ShowSmartBanner(sceneIndex);
}

}  // namespace sj
