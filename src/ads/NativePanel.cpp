/*
 * Starts a five-second wait whenever the panel is enabled and then shows Cross. Disabling hides
 * Cross, so the next showing begins without it.
 */
#include "ads/NativePanel.h"

#include "ads/VelmoraAds.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sj {

void NativePanel::Describe(ClassBuilder<NativePanel>& c) { c.field("Cross", &NativePanel::Cross); }

void NativePanel::OnEnable() { StartCoroutine("ShowCross", showCross()); }

void NativePanel::OnDisable() {
    if (Cross) Cross->SetActive(false);
}

Routine NativePanel::showCross() {
    co_await WaitForSeconds{5};
    if (Cross) Cross->SetActive(true);
}

}  // namespace sj
