/*
 * Makes a tap on its own object's button call the facade's RateUs; without a button nothing is
 * bound.
 */
#include "ads/RateUS.h"

#include "ads/VelmoraAds.h"

namespace sj {

void RateUS::Describe(ClassBuilder<RateUS>&) {}

void RateUS::Start() {
    RateUSButton = GetComponent<Button>();
    if (!RateUSButton) return;
    RateUSButton->onClick.AddListener(this, [] {
        if (VelmoraAds* ads = VelmoraAds::Instance()) ads->RateUs();
    });
}

}  // namespace sj
