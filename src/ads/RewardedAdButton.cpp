#include "ads/RewardedAdButton.h"

#include "ads/VelmoraAds.h"
#include "platform/core/Log.h"

namespace sj {

void RewardedAdButton::Describe(ClassBuilder<RewardedAdButton>& c) {
    c.field("sceneIndex", &RewardedAdButton::sceneIndex)
        .field("onWatched", &RewardedAdButton::onWatched)
        .field("hideWhenWatched", &RewardedAdButton::hideWhenWatched)
        .op("Request", &RewardedAdButton::Request);
}

void RewardedAdButton::Request() {
    VelmoraAds* ads = VelmoraAds::InstanceOrMake();
    if (!ads) {
        Log::Error("RewardedAdButton: no engine running, no video to show");
        return;
    }
    Ref<RewardedAdButton> self = this;
    ads->ShowRewardedVideo(sceneIndex, [self] {
        // The screen may have been left while the video ran.
        if (!self) return;
        self->onWatched.Invoke();
        if (self && self->hideWhenWatched) self->gameObject().SetActive(false);
    });
}

}  // namespace sj
