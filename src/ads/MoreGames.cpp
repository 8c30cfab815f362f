/*
 * Connects a tap on its own object's button to the facade's MoreApps; the facade is looked up at
 * each tap.
 */
#include "ads/MoreGames.h"

#include "ads/VelmoraAds.h"

namespace sj {

void MoreGames::Describe(ClassBuilder<MoreGames>&) {}

void MoreGames::Start() {
    MoreAppsButton = GetComponent<Button>();
    if (!MoreAppsButton) return;
    MoreAppsButton->onClick.AddListener(this, [] {
        if (VelmoraAds* ads = VelmoraAds::Instance()) ads->MoreApps();
    });
}

}  // namespace sj
