/*
 * Ties a smart banner to its object's enabled state: enabling requests one for sceneIndex,
 * disabling or destroying hides it, and without a VelmoraAds instance nothing happens.
 */
#include "ads/LoadingAd.h"

#include "ads/VelmoraAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sj {

void LoadingAd::Describe(ClassBuilder<LoadingAd>& c) { c.field("sceneIndex", &LoadingAd::sceneIndex); }

void LoadingAd::OnEnable() {
    if (VelmoraAds* ads = VelmoraAds::Instance()) ads->ShowSmartBanner(sceneIndex);
}

void LoadingAd::OnDisable() {
    if (VelmoraAds* ads = VelmoraAds::Instance()) ads->HideBanner();
}

void LoadingAd::OnDestroy() {
    if (VelmoraAds* ads = VelmoraAds::Instance()) ads->HideBanner();
}

}  // namespace sj
