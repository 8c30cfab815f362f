/*
 * Builds one canvas holding three hidden panels (banner, interstitial, rewarded) and then only
 * fills, shows and hides them. ensure() finds or makes the object, build() lays out the panels,
 * and each show call looks up a promotion in the catalogue and passes it to fill(). The two
 * full-screen panels share one counted hold on the time scale, so they may overlap. Update()
 * drives the rewarded countdown and drops a banner once its scene has changed. The rewarded result
 * goes to its listener through endRewarded(), after the panel is hidden and the hold released.
 */
#include "ads/HouseAdOverlay.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFlow.h"
#include "platform/core/TimeState.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sj {
namespace {

// The size is relative to the anchors: with equal anchors it is the element's own size, with
// stretched anchors it is added to the parent's. Anchors {0, 0} to {1, 1} with size {0, 0}
// therefore cover the parent, and a width of -200 between x anchors 0 and 1 leaves the element 200
// narrower than it.
GameObject* element(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 position, Vector2 size) {
    GameObject* obj = parent.engine().createObject(name, &parent.transform());
    auto* rect = obj->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = size;
    rect->setAnchoredPosition(position);
    return obj;
}

Text* label(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
            Vector2 size, int fontSize, TextAnchor align) {
    auto* text = element(parent, name, anchorMin, anchorMax, position, size)->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = align;
    return text;
}

Image* panel(GameObject& obj, Color color) {
    auto* image = obj.AddComponent<Image>();
    image->color = color;
    return image;
}

// The caption is a child stretched over the whole button, so it follows the button's size.
Button* button(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
               const std::string& caption, Color color) {
    GameObject* obj = element(parent, name, anchor, anchor, position, size);
    panel(*obj, color);
    auto* b = obj->AddComponent<Button>();
    label(*obj, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}, 28, TextAnchor::MiddleCenter)->text = caption;
    return b;
}

// Scales the three colour channels and sets alpha to 1, whatever alpha came in. With f = 0.35 a
// channel of 0.8 becomes 0.28.
Color darker(Color c, float f) { return Color{c.r * f, c.g * f, c.b * f, 1}; }

}  // namespace

void HouseAdOverlay::Describe(ClassBuilder<HouseAdOverlay>& c) {
    c.op("CloseInterstitial", &HouseAdOverlay::CloseInterstitial)
        .op("SkipRewarded", &HouseAdOverlay::SkipRewarded)
        .op("CloseRewarded", &HouseAdOverlay::CloseRewarded);
}

// The lookup goes by object name, so kObjectName must stay unique among the engine's objects.
// Without an engine the result is null.
HouseAdOverlay* HouseAdOverlay::find() {
    Engine* engine = Engine::currentOrNull();
    GameObject* obj = engine ? engine->find(kObjectName) : nullptr;
    return obj ? obj->GetComponent<HouseAdOverlay>() : nullptr;
}

HouseAdOverlay& HouseAdOverlay::ensure(const HouseAdCatalogue& catalogue) {
    if (HouseAdOverlay* known = find()) {
        // Only the address is kept, so the catalogue must live as long as the overlay may show
        // anything from it.
        known->catalogue_ = &catalogue;
        return *known;
    }
    Engine& engine = Engine::current();
    GameObject* root = engine.createObject(kObjectName);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;  // above every screen's own canvas
    auto* overlay = root->AddComponent<HouseAdOverlay>();
    overlay->catalogue_ = &catalogue;
    overlay->build();
    // Keeps the object across scene changes, which is why Update() has to take down a banner whose
    // scene was left.
    engine.dontDestroyOnLoad(root);
    return *overlay;
}

// Runs once, from ensure(). The child names "Picture", "Title" and "Tagline" are what fill()
// searches for, so renaming one here leaves that element unfilled. Every panel ends up inactive
// and waits for its show call.
void HouseAdOverlay::build() {
    GameObject& root = gameObject();
    // Banner: a strip along the bottom edge.
    // It takes no presses, so the screen's own controls under it keep working.
    GameObject* b = element(root, "Banner", {0.5f, 0}, {0.5f, 0}, {0, 50}, {728, 90});
    panel(*b, Color{0.1f, 0.1f, 0.1f, 0.92f})->raycastTarget = false;
    // The picture needs its own switch: turning off presses on the strip does not cover its
    // children.
    element(*b, "Picture", {0, 0.5f}, {0, 0.5f}, {50, 0}, {80, 80})->AddComponent<Image>()->raycastTarget = false;
    label(*b, "Title", {0, 1}, {1, 1}, {40, -26}, {-200, 40}, 28, TextAnchor::MiddleLeft);
    label(*b, "Tagline", {0, 0}, {1, 0}, {40, 24}, {-200, 36}, 20, TextAnchor::MiddleLeft);
    label(*b, "Tag", {1, 0.5f}, {1, 0.5f}, {-40, 0}, {60, 40}, 20, TextAnchor::MiddleCenter)->text = "AD";
    b->SetActive(false);
    banner_ = b;

    // Interstitial: the whole screen, with a close control in the top-right corner.
    GameObject* i = element(root, "Interstitial", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel(*i, Color{0.05f, 0.07f, 0.1f, 0.96f});
    element(*i, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {420, 420})->AddComponent<Image>();
    label(*i, "Title", {0.5f, 0}, {0.5f, 0}, {0, 170}, {1000, 60}, 44, TextAnchor::MiddleCenter);
    label(*i, "Tagline", {0.5f, 0}, {0.5f, 0}, {0, 115}, {1000, 40}, 26, TextAnchor::MiddleCenter);
    label(*i, "Tag", {0, 1}, {0, 1}, {70, -40}, {120, 40}, 22, TextAnchor::MiddleCenter)->text = "AD";
    button(*i, "Close", {1, 1}, {-60, -50}, {80, 64}, "X", Color{0.8f, 0.2f, 0.2f, 1})
        ->onClick.AddListener(this, [this] { CloseInterstitial(); });
    i->SetActive(false);
    interstitial_ = i;

    // Rewarded: the whole screen, a countdown, skip now or close at the end.
    GameObject* r = element(root, "Rewarded", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel(*r, Color{0.04f, 0.1f, 0.08f, 0.98f});
    element(*r, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {420, 420})->AddComponent<Image>();
    label(*r, "Title", {0.5f, 0}, {0.5f, 0}, {0, 170}, {1000, 60}, 44, TextAnchor::MiddleCenter);
    label(*r, "Tagline", {0.5f, 0}, {0.5f, 0}, {0, 115}, {1000, 40}, 26, TextAnchor::MiddleCenter);
    // Kept in a member because showRewarded() and Update() rewrite this text, while fill() leaves
    // it alone.
    countdown_ = label(*r, "Countdown", {0.5f, 1}, {0.5f, 1}, {0, -50}, {900, 60}, 34, TextAnchor::MiddleCenter);
    Button* close = button(*r, "Close", {1, 1}, {-90, -50}, {150, 64}, "Close", Color{0.2f, 0.6f, 0.3f, 1});
    close->onClick.AddListener(this, [this] { CloseRewarded(); });
    rewardedClose_ = close;
    Button* skip = button(*r, "Skip", {0, 1}, {110, -50}, {190, 64}, "Skip", Color{0.35f, 0.35f, 0.35f, 1});
    skip->onClick.AddListener(this, [this] { SkipRewarded(); });
    rewardedSkip_ = &skip->gameObject();
    r->SetActive(false);
    rewarded_ = r;
}

// Writes a promotion into the panel's direct children, matched by name; the "AD" tag and the
// buttons keep their content. With a null promotion nothing is touched, so the panel still shows
// what it was last given.
void HouseAdOverlay::fill(GameObject* p, const HousePromotion* promo) {
    if (!p || !promo) return;
    for (Transform* child : p->transform().children()) {
        GameObject& c = child->gameObject();
        if (c.name == "Picture") {
            if (auto* img = c.GetComponent<Image>()) {
                img->sprite = promo->picture;
                // Without a picture the image becomes a plain block in the promotion's colour;
                // with one, white keeps the picture untinted.
                img->color = promo->picture.empty() ? promo->color : Color::white();
            }
        } else if (c.name == "Title") {
            if (auto* t = c.GetComponent<Text>()) t->text = promo->title;
        } else if (c.name == "Tagline") {
            if (auto* t = c.GetComponent<Text>()) t->text = promo->tagline;
        }
    }
    // Only the banner takes its background from the promotion, darkened to 35 percent; the
    // full-screen panels keep the colours from build().
    if (p == banner_.get())
        if (auto* img = p->GetComponent<Image>()) img->color = darker(promo->color, 0.35f);
}

void HouseAdOverlay::showBanner(int sceneIndex) {
    fill(banner_, catalogue_ ? catalogue_->forScene(sceneIndex) : nullptr);
    if (banner_) banner_->SetActive(true);
    // The owner's name is not read here: the next Update() stores the scene active at that time as
    // the owner.
    bannerOwnerPending_ = true;
}

void HouseAdOverlay::hideBanner() {
    if (banner_) banner_->SetActive(false);
}

bool HouseAdOverlay::bannerShown() const { return banner_ && banner_->activeSelf(); }
bool HouseAdOverlay::interstitialShown() const { return interstitial_ && interstitial_->activeSelf(); }
bool HouseAdOverlay::rewardedShown() const { return rewarded_ && rewarded_->activeSelf(); }

// Counts holds so that only the first one saves the time scale. Example: a rewarded panel opens at
// scale 1 (holds 1, saved 1), then an interstitial over it (holds 2, nothing saved). Closing one
// leaves holds 1 and the game stopped; closing the other restores 1. Saving on each hold would
// store 0 the second time and the game would stay frozen.
void HouseAdOverlay::holdGame() {
    if (holds_++ == 0) {
        heldScale_ = Time::timeScale();
        Time::setTimeScale(0);
    }
}

void HouseAdOverlay::releaseGame() {
    // The first test keeps a release without a hold from driving the count below zero.
    if (holds_ > 0 && --holds_ == 0) Time::setTimeScale(heldScale_);
}

void HouseAdOverlay::showInterstitial(int sceneIndex) {
    // A call while one is shown keeps the current promotion and takes no second hold, since
    // closing releases just one.
    if (!interstitial_ || interstitialShown()) return;
    fill(interstitial_, catalogue_ ? catalogue_->forScene(sceneIndex) : nullptr);
    interstitial_->SetActive(true);
    holdGame();
}

void HouseAdOverlay::CloseInterstitial() {
    // Without this test a repeated close would release a hold that belongs to the rewarded panel.
    if (!interstitialShown()) return;
    interstitial_->SetActive(false);
    releaseGame();
}

// Starts the countdown and keeps the listener until the panel is skipped or closed. A refused
// request is answered at once with false, so its caller is not left waiting.
void HouseAdOverlay::showRewarded(int sceneIndex, std::function<void(bool)> finished) {
    if (!rewarded_ || rewardedShown()) {
        // One video at a time: a second request is not shown and earns nothing.
        if (finished) finished(false);
        return;
    }
    // A listener still stored is called with false here. This must come before the new one is
    // stored, or the new one would be answered instead.
    endRewarded(false);  // forget any earlier listener
    rewardedDone_ = std::move(finished);
    fill(rewarded_, catalogue_ ? catalogue_->forScene(sceneIndex) : nullptr);
    secondsLeft_ = catalogue_ ? catalogue_->rewardedSeconds : 5.0f;
    rewardedRunning_ = true;
    // Rounding up means 4.2 seconds left reads as 5, and the text does not reach 0 while time
    // remains.
    if (countdown_) countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft_)));
    if (rewardedClose_) rewardedClose_->interactable = false;
    if (rewardedSkip_) rewardedSkip_->SetActive(true);
    rewarded_->SetActive(true);
    holdGame();
}

// Two separate jobs: the banner's owner check runs on every call, the countdown only while a
// rewarded panel is shown and still running.
void HouseAdOverlay::Update() {
    // A banner belongs to the screen that asked for it: the next screen asks for its own.
    const std::string scene = SceneManager::GetActiveScene().name;
    // The pending case comes first, so a banner just requested in a new scene is assigned to it
    // rather than compared with the old owner and hidden. Scenes are told apart by name alone.
    if (bannerOwnerPending_) {
        bannerOwner_ = scene;
        bannerOwnerPending_ = false;
    } else if (bannerShown() && scene != bannerOwner_) {
        hideBanner();
    }
    if (!rewardedRunning_ || !rewardedShown()) return;
    // Unscaled time is needed because holdGame() has set the time scale to 0, where scaled time
    // stands still.
    secondsLeft_ -= Time::unscaledDeltaTime();
    if (secondsLeft_ > 0) {
        if (countdown_) countdown_->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft_)));
        return;
    }
    secondsLeft_ = 0;
    // Clearing this flag is what lets CloseRewarded() pass; the button's interactable state below
    // only mirrors it for the player.
    rewardedRunning_ = false;
    if (countdown_) countdown_->text = "Reward earned - close to collect";
    if (rewardedClose_) rewardedClose_->interactable = true;
    if (rewardedSkip_) rewardedSkip_->SetActive(false);
}

void HouseAdOverlay::SkipRewarded() {
    if (!rewardedShown()) return;
    // The panel is hidden and the hold released before the listener runs, so the listener finds
    // the game's time scale given back and may request another video straight away.
    rewarded_->SetActive(false);
    releaseGame();
    endRewarded(false);
}

void HouseAdOverlay::CloseRewarded() {
    // The close control answers only once the countdown is over.
    if (!rewardedShown() || rewardedRunning_) return;
    rewarded_->SetActive(false);
    releaseGame();
    endRewarded(true);
}

// The listener is moved to a local and the member cleared before the call. It therefore runs at
// most once, and a listener that starts a new video can store its successor without having it
// wiped afterwards.
void HouseAdOverlay::endRewarded(bool watched) {
    rewardedRunning_ = false;
    auto done = std::move(rewardedDone_);
    rewardedDone_ = nullptr;
    if (done) done(watched);
}

}  // namespace sj
