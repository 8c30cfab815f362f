/*
 * Lets the player browse a row of models, buy them with coins and carry the chosen index into the
 * next scene. The counter is the shared position: browse moves it, and the price, ownership,
 * purchase and selection code all read it. Ownership is saved under the model's object name, while
 * the coins stay in their own key and are read afresh when needed. The lock and buy controls are
 * refreshed by browse and after a purchase, not every frame.
 */
#include "front_end/TruckSelectionScript_Quarv.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFlow.h"
#include "platform/core/TimeState.h"
#include "platform/core/Transform.h"
#include "platform/core/ScreenWake.h"
#include "platform/store/Prefs.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {
namespace {

void show(const Ref<GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

void TruckSelectionScript_Quarv::Describe(ClassBuilder<TruckSelectionScript_Quarv>& c) {
    c.field("Trucks", &TruckSelectionScript_Quarv::Trucks)
        .field("UnlockPrice", &TruckSelectionScript_Quarv::UnlockPrice)
        .field("counter", &TruckSelectionScript_Quarv::counter)
        .field("Animals", &TruckSelectionScript_Quarv::Animals)
        .field("loading", &TruckSelectionScript_Quarv::loading)
        .field("LockImg", &TruckSelectionScript_Quarv::LockImg)
        .field("priceTag", &TruckSelectionScript_Quarv::priceTag)
        .field("LockInfo", &TruckSelectionScript_Quarv::LockInfo)
        .field("NextBtn", &TruckSelectionScript_Quarv::NextBtn)
        .field("BuyBtn", &TruckSelectionScript_Quarv::BuyBtn)
        .field("LeftButton", &TruckSelectionScript_Quarv::LeftButton)
        .field("RightButton", &TruckSelectionScript_Quarv::RightButton)
        .field("InsufficientCashDialogue", &TruckSelectionScript_Quarv::InsufficientCashDialogue)
        .field("CoinText", &TruckSelectionScript_Quarv::CoinText)
        .field("Music", &TruckSelectionScript_Quarv::Music)
        .field("TempFloat", &TruckSelectionScript_Quarv::TempFloat)
        .op("RightClickMethod", &TruckSelectionScript_Quarv::RightClickMethod)
        .op("LeftClickMethod", &TruckSelectionScript_Quarv::LeftClickMethod)
        .op("UnlockGun", &TruckSelectionScript_Quarv::UnlockGun)
        .op("SelectButton", &TruckSelectionScript_Quarv::SelectButton)
        .op("BackBtn", &TruckSelectionScript_Quarv::BackBtn)
        .op("Ok", &TruckSelectionScript_Quarv::Ok)
        .op("offPanel", &TruckSelectionScript_Quarv::offPanel);
}

// The object name doubles as the saved key, so renaming a model in the layout loses its ownership,
// and two models with the same name would share it. Without a model the key is empty.
std::string TruckSelectionScript_Quarv::ownershipKey(int index) const {
    GameObject* m = model(index);
    return m ? m->name : std::string{};
}

// An empty key counts as not owned, and any stored value other than 0 counts as owned.
bool TruckSelectionScript_Quarv::owned(int index) const {
    std::string key = ownershipKey(index);
    return !key.empty() && Prefs::GetInt(key) != 0;
}

GameObject* TruckSelectionScript_Quarv::model(int index) const {
    if (index < 0 || index >= static_cast<int>(Trucks.size())) return nullptr;
    return Trucks[static_cast<size_t>(index)].get();
}

// A model without an entry in the price list costs 0.
int TruckSelectionScript_Quarv::priceOf(int index) const {
    if (index < 0 || index >= static_cast<int>(UnlockPrice.size())) return 0;
    return UnlockPrice[static_cast<size_t>(index)];
}

void TruckSelectionScript_Quarv::Start() {
    Time::setTimeScale(1);
    show(Animals, true);
    if (Music) Music->volume = Prefs::GetFloat(keys::Sounds);
    ScreenWake::SetKeepAwake(true);
    // The first animal is always owned, even on a fresh install.
    if (std::string first = ownershipKey(0); !first.empty()) Prefs::SetInt(first, 1);
}

void TruckSelectionScript_Quarv::Update() {
    // The turn is a fixed angle per frame and is not scaled by time, so the speed follows the
    // frame rate.
    if (GameObject* m = model(counter)) m->transform().Rotate(Vector3{0, 0, kTurnDegreesPerFrame});
    int coins = Prefs::GetInt(keys::Coins);
    TempFloat = static_cast<float>(coins);
    if (CoinText) CoinText->text = std::to_string(coins);
}

void TruckSelectionScript_Quarv::RightClickMethod() { browse(+1); }
void TruckSelectionScript_Quarv::LeftClickMethod() { browse(-1); }

// Takes a step of +1 or -1. The old model is hidden before the counter moves and the new one shown
// after, since both are looked up through the counter. With three models, a step from 1 to 2
// reaches the last index and hides the right control; the left one is shown because there is now a
// model on that side.
void TruckSelectionScript_Quarv::browse(int step) {
    int next = counter + step;
    // The browse control at an end is hidden; a call that still arrives stays put.
    if (next < 0 || next >= static_cast<int>(Trucks.size())) return;
    if (GameObject* m = model(counter)) m->SetActive(false);
    counter = next;
    if (GameObject* m = model(counter)) m->SetActive(true);
    if (LockInfo) LockInfo->text = std::to_string(priceOf(counter)) + " Coins";
    bool isOwned = owned(counter);
    show(LockImg, !isOwned);
    show(priceTag, !isOwned);
    show(NextBtn, isOwned);
    show(BuyBtn, !isOwned);
    if (step > 0) {
        show(LeftButton, true);
        if (counter == static_cast<int>(Trucks.size()) - 1) show(RightButton, false);
    } else {
        show(RightButton, true);
        if (counter == 0) show(LeftButton, false);
    }
}

void TruckSelectionScript_Quarv::UnlockGun() {
    // An animal already owned is never paid for twice.
    if (owned(counter) || !model(counter)) return;
    int price = priceOf(counter);
    int coins = Prefs::GetInt(keys::Coins);
    // A balance equal to the price is enough. With a price of 300, 299 coins open the dialog,
    // while 450 go on to the purchase and leave 150.
    if (coins < price) {
        show(InsufficientCashDialogue, true);
        // The dialog closes by itself through offPanel, which is called by its registered name, so
        // the string must match the one in Describe.
        Invoke("offPanel", kInsufficientCashSeconds);
        return;
    }
    Prefs::SetInt(keys::Coins, coins - price);
    Prefs::SetInt(ownershipKey(counter), 1);
    // The same four controls that browse sets, switched here because the counter does not move on
    // a purchase.
    show(LockImg, false);
    show(priceTag, false);
    show(BuyBtn, false);
    show(NextBtn, true);
}

// Goes to a neighbour in the build order, so the scenes before and after this one must keep their
// places there. From build index 3, SelectButton loads 4 and BackBtn loads 2.
void TruckSelectionScript_Quarv::leaveBy(int buildOffset) {
    show(Animals, false);
    show(loading, true);
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + buildOffset);
}

void TruckSelectionScript_Quarv::SelectButton() {
    // Saved before leaving, so the index is stored when the next scene starts.
    Prefs::SetInt(keys::Bike, counter);
    leaveBy(+1);
}

void TruckSelectionScript_Quarv::BackBtn() { leaveBy(-1); }

// D is the scene path of the panel to hide; a path that finds nothing is logged and otherwise
// ignored.
void TruckSelectionScript_Quarv::Ok(const std::string& D) {
    GameObject* panel = engine().find(D);
    if (!panel) {
        Log::Error("TruckSelectionScript_Quarv.Ok: no panel at '" + D + "'");
        return;
    }
    panel->SetActive(false);
}

// Runs on a delay, so the dialog may already have been closed by then; in that case nothing
// happens.
void TruckSelectionScript_Quarv::offPanel() {
    if (InsufficientCashDialogue && InsufficientCashDialogue->activeSelf()) InsufficientCashDialogue->SetActive(false);
}

}  // namespace sj
