/*
 * Passes a rewarded-video request to the facade and invokes onWatched from the facade's callback.
 */
#include "ads/RewardedAdButton.h"

#include "ads/VelmoraAds.h"
#include "platform/core/Log.h"

namespace sj {

void RewardedAdButton::Describe(ClassBuilder<RewardedAdButton>& c) {
    c.field("sceneIndex", &RewardedAdButton::sceneIndex)
        .field("onWatched", &RewardedAdButton::onWatched)
        .op("Request", &RewardedAdButton::Request);
}

void RewardedAdButton::Request() {
    VelmoraAds* ads = VelmoraAds::Instance();
    // Without a facade onWatched does not run, so no reward comes without a video.
    if (!ads) {
        Log::Error("RewardedAdButton: no ad facade in this run, no video to show");
        return;
    }
    // A bare this would dangle if the component were destroyed before the callback; a Ref can be
    // tested.
    Ref<RewardedAdButton> self = this;
    ads->ShowRewardedVideo(sceneIndex, [self] {
        // The screen may have been left while the video ran.
        if (self) self->onWatched.Invoke();
    });
}

}  // namespace sj
