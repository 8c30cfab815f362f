/*
 * Drives browsing, buying and skin choice from one shared index, activeObjectIdx, which picks the
 * model, the information panel, the skin list and the saved keys. Awake sets it from the saved
 * player, and the browse controls then move it together with vehicleindex. Ownership lives in the
 * saved keys: Update derives isLocked from them and switches the lock, price and play controls to
 * match. Skins follow a path of their own, where ColorButton remembers the worn texture, ChangeTex
 * previews or applies one, and buyTexture pays for it or puts the old one back.
 */
#include "front_end/PlayerSelection.h"

#include "front_end/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneFlow.h"
#include "platform/core/TimeState.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioListener.h"
#include "platform/net/ScreenWake.h"
#include "platform/packages/PunchScaleTween.h"
#include "platform/store/Prefs.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {
namespace {

// Gives null both for an index outside the list and for an empty entry, so callers need a single
// test.
template <class T>
T* at(const std::vector<Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

void show(const Ref<GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// An index without a price gives 0, which is also what the price label then shows.
int priceAt(const std::vector<int>& prices, int i) {
    return i >= 0 && i < static_cast<int>(prices.size()) ? prices[static_cast<size_t>(i)] : 0;
}

}  // namespace

void PlayerSelection::Describe(ClassBuilder<PlayerSelection>& c) {
    c.field("vehicleindex", &PlayerSelection::vehicleindex)
        .field("isLocked", &PlayerSelection::isLocked)
        .field("colorTexture", &PlayerSelection::colorTexture)
        .field("reffernce", &PlayerSelection::reffernce)
        .field("PlayerList", &PlayerSelection::PlayerList)
        .field("Specifications", &PlayerSelection::Specifications)
        .field("TexturesList", &PlayerSelection::TexturesList)
        .field("TexturePanel", &PlayerSelection::TexturePanel)
        .field("PlayersPrice", &PlayerSelection::PlayersPrice)
        .field("texturePrice", &PlayerSelection::texturePrice)
        .field("totalEarningTxt", &PlayerSelection::totalEarningTxt)
        .field("PlayerPrice", &PlayerSelection::PlayerPrice)
        .field("textureText", &PlayerSelection::textureText)
        .field("playButton", &PlayerSelection::playButton)
        .field("Lock", &PlayerSelection::Lock)
        .field("BuyButton", &PlayerSelection::BuyButton)
        .field("Pricebox", &PlayerSelection::Pricebox)
        .field("TextureBuybtn", &PlayerSelection::TextureBuybtn)
        .field("LoadingImage", &PlayerSelection::LoadingImage)
        .field("LoadingPanel", &PlayerSelection::LoadingPanel)
        .field("insuficientCash", &PlayerSelection::insuficientCash)
        .field("PlayerSelectionPanel", &PlayerSelection::PlayerSelectionPanel)
        .field("leftButton", &PlayerSelection::leftButton)
        .field("rightButton", &PlayerSelection::rightButton)
        .field("cam", &PlayerSelection::cam)
        .op("SelectPlayer", &PlayerSelection::SelectPlayer)
        .op("NextPlayer", &PlayerSelection::NextPlayer)
        .op("Previousplayer", &PlayerSelection::Previousplayer)
        .op("Play", &PlayerSelection::Play)
        .op("ShowDialogs", &PlayerSelection::ShowDialogs)
        .op("ColorButton", &PlayerSelection::ColorButton)
        .op("ChangeTex", &PlayerSelection::ChangeTex)
        .op("buyTexture", &PlayerSelection::buyTexture)
        .op("EnableMenu", &PlayerSelection::EnableMenu)
        .op("Wait", &PlayerSelection::Wait)
        .op("Bact_To_MainMenu", &PlayerSelection::Bact_To_MainMenu)
        .op("watchVideo", &PlayerSelection::watchVideo);
}

void PlayerSelection::Awake() {
    // Animal 0 and the first skin of both animals are always owned.
    Prefs::SetInt(keys::playerColorKey(0, 0), 1);
    Prefs::SetInt(keys::playerColorKey(1, 0), 1);
    Prefs::SetInt(keys::playerOwnedKey(0), 1);
    SelectPlayer(Prefs::GetInt(keys::Player));
    // Puts the saved skin on each animal. The loop stops at two animals or at the end of the list,
    // whichever comes first.
    for (int n = 0; n < 2 && n < static_cast<int>(TexturesList.size()); ++n) {
        const AnimalTextures& slot = TexturesList[static_cast<size_t>(n)];
        slot.wear(slot.skin(Prefs::GetInt(keys::materialsKey(n))));
    }
}

void PlayerSelection::Start() {
    AudioListener::volume = 1;
    Time::setTimeScale(1);
    ScreenWake::SetKeepAwake(true);
    isLocked = false;
    // Animal 1 is the last of the two, so only the way back to the left is left open.
    if (activeObjectIdx == 1) {
        if (rightButton) rightButton->interactable = false;
        if (leftButton) leftButton->interactable = true;
    }
}

void PlayerSelection::OnDisable() { ScreenWake::SetKeepAwake(false); }

void PlayerSelection::Update() {
    // These controls show the flag left by the previous recomputeLock, which runs at the end of
    // this method. A new lock state is therefore visible one Update after it is computed.
    show(Lock, isLocked);
    show(BuyButton, isLocked);
    show(Pricebox, isLocked);
    show(playButton, !isLocked);
    if (totalEarningTxt) totalEarningTxt->text = std::to_string(Prefs::GetInt(keys::TotalEarning));
    recomputeLock();
}

// Only 0 and 1 decide the lock; with another stored value the flag keeps its last state.
void PlayerSelection::recomputeLock() {
    int owned = Prefs::GetInt(keys::playerOwnedKey(activeObjectIdx));
    if (owned == 0) isLocked = true;
    if (owned == 1) isLocked = false;
}

// The field of view follows the saved player and not the id passed in. In the call from Awake the
// two are the same.
void PlayerSelection::SelectPlayer(int id) {
    showAnimal(id);
    if (Prefs::GetInt(keys::Player) == 1 && cam) cam->fieldOfView = kAnimalOneFieldOfView;
}

// Hides every model and panel before showing one, so whatever was on show before does not matter.
// An id outside the lists leaves the stage empty and the price at 0.
void PlayerSelection::showAnimal(int id) {
    activeObjectIdx = id;
    for (const Ref<GameObject>& model : PlayerList) show(model, false);
    if (GameObject* model = at(PlayerList, id)) model->SetActive(true);
    for (const Ref<GameObject>& panel : Specifications) show(panel, false);
    if (GameObject* panel = at(Specifications, id)) panel->SetActive(true);
    if (PlayerPrice) PlayerPrice->text = std::to_string(priceAt(PlayersPrice, id));
}

// Steps forward and stops at the last model. With two models, last is 1: a step from 0 reaches 1
// and disables the right control, and a further call would compute 2 and be set back to 1. With an
// empty list last is -1, and the index becomes 0 instead.
void PlayerSelection::NextPlayer() {
    if (leftButton) leftButton->interactable = true;
    const int last = static_cast<int>(PlayerList.size()) - 1;
    vehicleindex += 1;
    activeObjectIdx = vehicleindex;
    if (vehicleindex >= last) {
        vehicleindex = activeObjectIdx = last < 0 ? 0 : last;
        if (rightButton) rightButton->interactable = false;
    }
    showAnimal(activeObjectIdx);
}

// Mirrors NextPlayer at the lower end: a step from 1 reaches 0 and disables the left control, and
// a step below 0 is set back to 0.
void PlayerSelection::Previousplayer() {
    if (rightButton) rightButton->interactable = true;
    vehicleindex -= 1;
    activeObjectIdx = vehicleindex;
    if (vehicleindex <= 0) {
        vehicleindex = activeObjectIdx = 0;
        if (leftButton) leftButton->interactable = false;
    }
    showAnimal(activeObjectIdx);
}

void PlayerSelection::Play() {
    show(LoadingImage, true);
    StartCoroutine("PlayRoutine", playRoutine());
}

Routine PlayerSelection::playRoutine() {
    co_await WaitForSeconds{1.0f};
    // The lock is tested after the wait and not at the press, so the state at the end of that
    // second decides. The choice is saved only on the unlocked path.
    if (isLocked) {
        // The screen stays: take the loading picture away again so the dialog shows.
        show(LoadingImage, false);
        ShowDialogs();
    } else {
        Prefs::SetInt(keys::Player, activeObjectIdx);
        SceneManager::LoadScene("Pl_ModeSelecton");
    }
}

// Also carries out the purchase of animal 1: if it is on show, not yet owned and affordable, the
// coins are taken and no dialog opens. A balance equal to the price is enough; with a price of
// 500, 620 coins leave 120. Every other case ends at the cash dialog.
void PlayerSelection::ShowDialogs() {
    const int price = priceAt(PlayersPrice, 1);
    if (activeObjectIdx == 1 && Prefs::GetInt(keys::TotalEarning) >= price &&
        Prefs::GetInt(keys::playerOwnedKey(1)) == 0) {
        Prefs::SetInt(keys::TotalEarning, Prefs::GetInt(keys::TotalEarning) - price);
        Prefs::SetInt(keys::playerOwnedKey(1), 1);
        return;  // the lock clears on the next frame
    }
    openInsufficientCash();
}

void PlayerSelection::openInsufficientCash() {
    enableMenu(insuficientCash.get());
    if (insuficientCash && insuficientCash->transform().childCount() > 0)
        PunchScaleTween::Punch(insuficientCash->transform().GetChild(0)->gameObject(), {1.5f, 1.5f, 0}, 1);
}

const AnimalTextures* PlayerSelection::texturesOnShow() const {
    if (activeObjectIdx < 0 || activeObjectIdx >= static_cast<int>(TexturesList.size())) return nullptr;
    return &TexturesList[static_cast<size_t>(activeObjectIdx)];
}

// The worn texture is remembered before any preview, because buyTexture puts it back when the
// coins do not suffice.
void PlayerSelection::ColorButton() {
    if (GameObject* panel = at(TexturePanel, activeObjectIdx)) panel->SetActive(true);
    if (const AnimalTextures* slot = texturesOnShow()) oldTexture = slot->worn();
}

void PlayerSelection::setPlayInteractable(bool on) {
    if (!playButton) return;
    if (auto* b = playButton->GetComponent<Button>()) b->interactable = on;
}

// An owned skin is saved as the animal's choice at once. One that is not owned is only worn as a
// preview: its price is shown and the saved choice stays as it was, so the next Awake dresses the
// animal in the earlier skin.
void PlayerSelection::ChangeTex(int i) {
    colorTexture = i;
    int owned = Prefs::GetInt(keys::playerColorKey(activeObjectIdx, i));
    if (owned == 1) {
        show(TextureBuybtn, false);
        Prefs::SetInt(keys::materialsKey(activeObjectIdx), i);
        setPlayInteractable(true);
    } else if (owned == 0) {
        show(TextureBuybtn, true);
        if (textureText) textureText->text = std::to_string(priceAt(texturePrice, i));
        reffernce = i;
        // Nobody leaves wearing a skin that is not owned.
        setPlayInteractable(false);
    }
    if (const AnimalTextures* slot = texturesOnShow()) slot->wear(slot->skin(i));
}

// Relies on ChangeTex having run first: for a skin that is not owned it sets colorTexture and
// reffernce to the same index, so the price, the ownership key and the texture worn belong
// together. A balance equal to the price passes, leaving 0.
void PlayerSelection::buyTexture() {
    const int price = priceAt(texturePrice, reffernce);
    const AnimalTextures* slot = texturesOnShow();
    if (Prefs::GetInt(keys::TotalEarning) < price) {
        if (slot) slot->wear(oldTexture);
        openInsufficientCash();
        return;
    }
    Prefs::SetInt(keys::playerColorKey(activeObjectIdx, colorTexture), 1);
    show(TextureBuybtn, false);
    Prefs::SetInt(keys::materialsKey(activeObjectIdx), colorTexture);
    Prefs::SetInt(keys::TotalEarning, Prefs::GetInt(keys::TotalEarning) - price);
    if (slot) slot->wear(slot->skin(reffernce));
    // Undoes the block that ChangeTex put on the play button while the skin was only a preview.
    setPlayInteractable(true);
}

void PlayerSelection::EnableMenu(const std::string& menu) { enableMenu(ScreenParts::findPanel(*this, menu)); }

// Works as a toggle: a menu that is already active is closed and nothing else changes.
void PlayerSelection::enableMenu(GameObject* menu) {
    if (!menu) return;
    if (menu->activeSelf()) {
        menu->SetActive(false);
        return;
    }
    // The three panels are hidden before the menu is shown because the menu can be one of them, as
    // it is for the cash dialog. In the opposite order it would be hidden again at once.
    show(LoadingPanel, false);
    show(insuficientCash, false);
    show(PlayerSelectionPanel, false);
    menu->SetActive(true);
}

void PlayerSelection::Wait() { show(insuficientCash, false); }

void PlayerSelection::Bact_To_MainMenu() { SceneManager::LoadScene("Pl_mainmenu"); }

}  // namespace sj
