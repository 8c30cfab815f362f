/*
 * Switches banners as the panel opens and closes: enabling asks the facade for PanelAdsIndex,
 * disabling for SmartBannerIndex. Without a facade neither does anything.
 */
#include "ads/PanelAds.h"

#include "ads/VelmoraAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sj {

void PanelAds::Describe(ClassBuilder<PanelAds>& c) { c.field("PanelAdsIndex", &PanelAds::PanelAdsIndex).field("SmartBannerIndex", &PanelAds::SmartBannerIndex); }

void PanelAds::OnEnable() {
    if (VelmoraAds* ads = VelmoraAds::Instance()) ads->ShowSmartBanner(PanelAdsIndex);
}

void PanelAds::OnDisable() {
    if (VelmoraAds* ads = VelmoraAds::Instance()) ads->ShowSmartBanner(SmartBannerIndex);
}

}  // namespace sj
