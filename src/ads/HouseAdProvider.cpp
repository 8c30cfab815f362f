/*
 * Answers the ad interface from the shipped catalogue, which is read on first need. Banners,
 * interstitials and rewarded videos go to the shared overlay. Native and icon ads are instead
 * built as cards inside the panel the caller hands over; native cards are remembered by scene
 * index, icon cards are found again by their child name.
 */
#include "ads/HouseAdProvider.h"

#include "ads/HouseAdOverlay.h"
#include "platform/core/Engine.h"
#include "platform/core/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sj {
namespace {

// A promotion drawn inside a panel the screen laid out: picture, title, tagline.
GameObject* promotionCard(GameObject& parent, const char* name, const HousePromotion* promo, bool withTexts) {
    // The card stretches over its parent and takes no presses, so the parent's controls keep
    // working. With a null promotion it is still created, but without picture, colour or text.
    GameObject* card = parent.engine().createObject(name, &parent.transform());
    auto* rect = card->AddComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* image = card->AddComponent<Image>();
    image->raycastTarget = false;
    if (promo) {
        image->sprite = promo->picture;
        image->color = promo->picture.empty() ? promo->color : Color::white();
    }
    if (withTexts && promo) {
        GameObject* title = parent.engine().createObject("Title", &card->transform());
        auto* tr = title->AddComponent<RectTransform>();
        tr->anchorMin = {0, 0};
        tr->anchorMax = {1, 0};
        tr->sizeDelta = {0, 40};
        tr->setAnchoredPosition({0, 24});
        auto* t = title->AddComponent<Text>();
        t->text = promo->title + " - " + promo->tagline;
        t->alignment = TextAnchor::MiddleCenter;
        t->fontSize = 22;
    }
    return card;
}

}  // namespace

void HouseAdProvider::ensureLoaded() {
    if (loaded_) return;
    // Set before the load, so a catalogue that fails is reported once and not read again on each
    // later request.
    loaded_ = true;
    std::string bad = catalogue_.load(HouseAdCatalogue::shippedFile());
    if (!bad.empty()) Log::Error("House ads: " + bad);
}

// Loads first, because the overlay reads promotions through a pointer to this provider's
// catalogue_. The provider must therefore outlive the overlay's use of it.
HouseAdOverlay& HouseAdProvider::overlay() {
    ensureLoaded();
    return HouseAdOverlay::ensure(catalogue_);
}

void HouseAdProvider::initialise(bool userConsent) {
    consent_ = userConsent;
    // Called for its effect: the catalogue is read and the hidden panels are built now instead of
    // at the first ad.
    overlay();
}

void HouseAdProvider::showBanner(int sceneIndex) { overlay().showBanner(sceneIndex); }
void HouseAdProvider::hideBanner() {
    // Uses find() rather than overlay(), so hiding a banner does not load the catalogue or create
    // an overlay.
    if (HouseAdOverlay* o = HouseAdOverlay::find()) o->hideBanner();
}
void HouseAdProvider::showInterstitial(int sceneIndex) { overlay().showInterstitial(sceneIndex); }

// Being const, this does not load the catalogue; the list is empty until initialise() or another
// loading call has run.
std::vector<AdPlacement> HouseAdProvider::configuredScenes() const {
    std::vector<AdPlacement> out;
    for (const auto& p : catalogue_.placements) out.push_back(p.placement);
    return out;
}

void HouseAdProvider::showNativeAd(GameObject& panel, int sceneIndex) {
    ensureLoaded();
    // Removes the earlier card for this index first, so there is one native card per scene index
    // even if the panel differs.
    hideNativeAd(sceneIndex);
    natives_[sceneIndex] = promotionCard(panel, kNativeChild, catalogue_.forScene(sceneIndex), true);
}

void HouseAdProvider::hideNativeAd(int sceneIndex) {
    auto it = natives_.find(sceneIndex);
    if (it == natives_.end()) return;
    // The card may already be gone; its map entry is erased either way.
    if (GameObject* card = it->second) card->engine().destroy(card);
    natives_.erase(it);
}

void HouseAdProvider::showIconAd(GameObject& icon, int sceneIndex) {
    ensureLoaded();
    hideIconAd(icon, sceneIndex);
    promotionCard(icon, kIconChild, catalogue_.forScene(sceneIndex), false);
}

// Looks through the icon's children by name, so the scene index is not needed. A child already
// marked for removal can still be in the list, and the removalPending test keeps it from being
// destroyed twice.
void HouseAdProvider::hideIconAd(GameObject& icon, int) {
    for (Transform* child : icon.transform().children()) {
        GameObject& c = child->gameObject();
        if (c.name == kIconChild && !c.removalPending()) c.engine().destroy(&c);
    }
}

// The house promotions are shipped: a rewarded video is always ready.
void HouseAdProvider::loadRewardedVideo(int) { ensureLoaded(); }
bool HouseAdProvider::isRewardedVideoAvailable(int) const { return true; }

void HouseAdProvider::showRewardedVideo(int sceneIndex, std::function<void(bool)> finished) {
    overlay().showRewarded(sceneIndex, std::move(finished));
}

std::string HouseAdProvider::rateUsAddress() const { return GameSettings::Get(GameSettings::kRateUsAddress); }
std::string HouseAdProvider::moreAppsAddress() const { return GameSettings::Get(GameSettings::kMoreGamesAddress); }

}  // namespace sj
