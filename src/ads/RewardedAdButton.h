#pragma once
// Puts a reward behind a rewarded video. A screen's button calls Request; the facade
// shows the video, and only when it was watched to its end do the calls bound in
// `onWatched` run (the revive, two more minutes, double coins, free coins). A video
// closed early, or none shown, runs nothing.
//
//   { "class": "RewardedAdButton", "sceneIndex": 3,
//     "onWatched": [ { "target": "Canvas", "call": "UiManager.ReviveThroughaAds" } ] }
#include "platform/core/ClassRegistry.h"
#include "platform/ui/UiEvent.h"

namespace sj {

class RewardedAdButton : public Component {
public:
    static void Describe(ClassBuilder<RewardedAdButton>& c);

    int sceneIndex = 0;
    ClickEvent onWatched;

    // A second request while a video shows is not shown and earns nothing.
    void Request();
};

}  // namespace sj
