/*
 * Shows a native ad in the object on enable and takes it away on disable by sceneIndex alone;
 * without an ads instance neither does anything.
 */
#include "ads/VelmoraNativeAd.h"

#include "ads/VelmoraAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sj {

void VelmoraNativeAd::Describe(ClassBuilder<VelmoraNativeAd>& c) { c.field("sceneIndex", &VelmoraNativeAd::sceneIndex); }

void VelmoraNativeAd::OnEnable() {
    if (VelmoraAds* ads = VelmoraAds::Instance()) ads->ShowNativeAd(&gameObject(), sceneIndex);
}

void VelmoraNativeAd::OnDisable() {
    if (VelmoraAds* ads = VelmoraAds::Instance()) ads->HideNativeAd(sceneIndex);
}

}  // namespace sj
