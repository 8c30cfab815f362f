/*
 * Keeps an icon ad on this component's object while it is enabled: enabling shows it and starts a
 * coroutine that hides and shows it again in turn. The ads instance is looked up afresh for each
 * step, and a step without one is skipped.
 */
#include "ads/VelmoraIconAd.h"

#include "ads/VelmoraAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sj {

void VelmoraIconAd::Describe(ClassBuilder<VelmoraIconAd>& c) { c.field("sceneIndex", &VelmoraIconAd::sceneIndex); }

void VelmoraIconAd::OnEnable() {
    VelmoraAds* ads = VelmoraAds::Instance();
    // Leaving here also skips the coroutine, so an instance that appears later goes unnoticed
    // until the next enable.
    if (!ads) return;
    ads->ShowAdIcon(&gameObject(), sceneIndex);
    StartCoroutine("IconCycle", iconCycle());
}

void VelmoraIconAd::OnDisable() {
    if (VelmoraAds* ads = VelmoraAds::Instance()) ads->HideAdIcon(&gameObject(), sceneIndex);
}

void VelmoraIconAd::OnDestroy() {
    if (VelmoraAds* ads = VelmoraAds::Instance()) ads->HideAdIcon(&gameObject(), sceneIndex);
}

Routine VelmoraIconAd::iconCycle() {
    for (;;) {
        co_await WaitForSeconds{8};
        if (VelmoraAds* ads = VelmoraAds::Instance()) ads->HideAdIcon(&gameObject(), sceneIndex);
        co_await WaitForSeconds{0.5f};
        if (VelmoraAds* ads = VelmoraAds::Instance()) ads->ShowAdIcon(&gameObject(), sceneIndex);
    }
}

}  // namespace sj
