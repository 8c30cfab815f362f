/*
 * Runs the consent pages and the splash from the saved ConsentAd number. Start picks one of two
 * coroutines: a non-zero number goes straight to exitRoutine, zero goes to loadPictures, which
 * brings up the unticked page. The button methods then swap the pages, and On_consentokbutton
 * saves the consent and joins the same exitRoutine. The saved number is the only state that lasts
 * beyond this scene.
 */
#include "ads/AdsConsentFirstController.h"

#include "ads/ShippedAdFiles.h"
#include "ads/VelmoraAds.h"
#include "platform/core/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFlow.h"
#include "platform/net/UrlOpener.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {
namespace {

// An unassigned reference is skipped, so a scene may leave out a page or the splash.
void setActive(const Ref<GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// Null when the object is unassigned or carries no Image.
Image* imageOf(const Ref<GameObject>& obj) { return obj ? obj->GetComponent<Image>() : nullptr; }

}  // namespace

void AdsConsentFirstController::Describe(ClassBuilder<AdsConsentFirstController>& c) {
    c.field("consentad_untickpanel", &AdsConsentFirstController::consentad_untickpanel)
        .field("consenttad_tickpanel", &AdsConsentFirstController::consenttad_tickpanel)
        .field("UserSplash", &AdsConsentFirstController::UserSplash)
        .field("firstcount", &AdsConsentFirstController::firstcount)
        .op("On_tickbutton", &AdsConsentFirstController::On_tickbutton)
        .op("On_Untickbutton", &AdsConsentFirstController::On_Untickbutton)
        .op("On_consentokbutton", &AdsConsentFirstController::On_consentokbutton)
        .op("On_withdraw", &AdsConsentFirstController::On_withdraw)
        .op("On_consentokMainbutton", &AdsConsentFirstController::On_consentokMainbutton)
        .op("On_privacytextbtn", &AdsConsentFirstController::On_privacytextbtn);
}

void AdsConsentFirstController::Start() {
    imagePath1 = ShippedAdFiles::path(ShippedAdFiles::kConsentPage1);
    imagePath2 = ShippedAdFiles::path(ShippedAdFiles::kConsentPage2);
    if (Prefs::GetInt(keys::ConsentAd) != 0) {
        setActive(consentad_untickpanel, false);
        ShippedAdFiles::showPicture(ShippedAdFiles::kSplash, imageOf(UserSplash));
        StartCoroutine("ExitRoutine", exitRoutine());
        return;
    }
    StartCoroutine("LoadPictures", loadPictures());
}

// Loads one picture per frame, the splash first, instead of all three in the frame of Start.
// ConsentAd is read again before the page is shown because a button may have set it during the
// wait.
Routine AdsConsentFirstController::loadPictures() {
    ShippedAdFiles::showPicture(ShippedAdFiles::kSplash, imageOf(UserSplash));
    co_await NextFrame{};
    ShippedAdFiles::showPicture(ShippedAdFiles::kConsentPage1, imageOf(consentad_untickpanel));
    // The page shows even without its picture: its texts and controls still work.
    if (Prefs::GetInt(keys::ConsentAd) == 0) setActive(consentad_untickpanel, true);
    co_await NextFrame{};
    ShippedAdFiles::showPicture(ShippedAdFiles::kConsentPage2, imageOf(consenttad_tickpanel));
}

// Reached from Start and from On_consentokbutton, so it sets all three objects itself and does not
// rely on what the caller left showing.
Routine AdsConsentFirstController::exitRoutine() {
    setActive(UserSplash, true);
    setActive(consentad_untickpanel, false);
    setActive(consenttad_tickpanel, false);
    // Asked for before the wait, so the banner request goes out while the splash is still up.
    if (VelmoraAds* ads = VelmoraAds::Instance()) ads->ShowSmartBanner(1);
    else Log::Info("No ad facade: no banner on the splash");
    co_await WaitForSeconds{kExitSeconds};
    SceneManager::LoadScene(1);
}

void AdsConsentFirstController::On_tickbutton() {
    setActive(consenttad_tickpanel, true);
    setActive(consentad_untickpanel, false);
}

void AdsConsentFirstController::On_Untickbutton() {
    setActive(consenttad_tickpanel, false);
    setActive(consentad_untickpanel, true);
}

// The consent is saved before the coroutine starts, so quitting during the eight seconds of splash
// does not undo the choice in the saved settings' current state.
void AdsConsentFirstController::On_consentokbutton() {
    setActive(UserSplash, true);
    setActive(consentad_untickpanel, false);
    setActive(consenttad_tickpanel, false);
    Prefs::SetInt(keys::ConsentAd, 1);
    StartCoroutine("ExitRoutine", exitRoutine());
}

// Changes the saved number only: pages stay as they are, and an exitRoutine already started goes
// on.
void AdsConsentFirstController::On_withdraw() { Prefs::SetInt(keys::ConsentAd, 0); }

// Saves consent without leaving the scene, unlike On_consentokbutton.
void AdsConsentFirstController::On_consentokMainbutton() { Prefs::SetInt(keys::ConsentAd, 1); }

void AdsConsentFirstController::On_privacytextbtn() {
    UrlOpener::Open(GameSettings::Get(GameSettings::kPrivacyPolicyAddress));
}

}  // namespace sj
