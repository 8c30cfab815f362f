/*
 * Hides the banner while the panel is enabled and asks for the one of sceneIndex when it is
 * disabled.
 */
#include "ads/PrivacyPolicyAd.h"

#include "ads/VelmoraAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sj {

void PrivacyPolicyAd::Describe(ClassBuilder<PrivacyPolicyAd>& c) { c.field("sceneIndex", &PrivacyPolicyAd::sceneIndex); }

void PrivacyPolicyAd::OnEnable() {
    // 0 is the field's default, so it counts as not filled in.
    if (sceneIndex == 0) Log::Error("Add Scene Index in PrivacyPolicyAd");
    if (VelmoraAds* ads = VelmoraAds::Instance()) ads->HideBanner();
}

void PrivacyPolicyAd::OnDisable() {
    if (VelmoraAds* ads = VelmoraAds::Instance()) ads->ShowSmartBanner(sceneIndex);
}

}  // namespace sj
