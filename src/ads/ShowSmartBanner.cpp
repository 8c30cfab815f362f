/*
 * Asks the facade for the banner of sceneIndex each time the component is enabled; without a
 * facade nothing happens.
 */
#include "ads/ShowSmartBanner.h"

#include "ads/VelmoraAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sj {

void ShowSmartBanner::Describe(ClassBuilder<ShowSmartBanner>& c) { c.field("sceneIndex", &ShowSmartBanner::sceneIndex); }

void ShowSmartBanner::OnEnable() {
    if (VelmoraAds* ads = VelmoraAds::Instance()) ads->ShowSmartBanner(sceneIndex);
}

}  // namespace sj
