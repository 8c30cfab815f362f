/*
 * Turns saved unlock flags into usable mode buttons and records the player's choice for the
 * screens that follow. Awake opens the modes whose key is 1, and OnEnable opens all of them when
 * the saved mode is 2; both go through open, which differs only in whether the overlay is hidden.
 * The screen is kept awake from OnEnable until OnDisable.
 */
#include "front_end/ModeSelection.h"

#include "front_end/Async_Loading.h"
#include "front_end/ScreenParts.h"
#include "platform/core/GameObject.h"
#include "platform/net/ScreenWake.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {

void ModeSelection::Describe(ClassBuilder<ModeSelection>& c) {
    c.field("Modes", &ModeSelection::Modes)
        .field("Locks", &ModeSelection::Locks)
        .field("MUSIC", &ModeSelection::MUSIC)
        .field("SoundSource", &ModeSelection::SoundSource)
        .op("ModeSelect", &ModeSelection::ModeSelect)
        .op("ModeScene", &ModeSelection::ModeScene);
}

void ModeSelection::Awake() {
    if (MUSIC) MUSIC->volume = Prefs::GetFloat(keys::Music);
    if (SoundSource) SoundSource->volume = Prefs::GetFloat(keys::Sounds);
    for (int k = 0; k < static_cast<int>(Modes.size()); ++k)
        if (Prefs::GetInt(keys::unlockModeKey(k)) == 1) open(k, true);
}

void ModeSelection::OnEnable() {
    ScreenWake::SetKeepAwake(true);
    // The closed-mode overlays stay as they are here.
    if (Prefs::GetInt(keys::Mode) == 2)
        for (int k = 0; k < static_cast<int>(Modes.size()); ++k) open(k, false);
}

void ModeSelection::OnDisable() { ScreenWake::SetKeepAwake(false); }

// The mode must be a valid index into Modes, as both calling loops ensure. Locks may be shorter,
// so it has its own check, and a lock is cleared even when its button entry is empty.
void ModeSelection::open(int mode, bool hideOverlay) {
    GameObject* button = Modes[static_cast<size_t>(mode)].get();
    if (button) {
        button->SetActive(true);
        if (auto* b = button->GetComponent<Button>()) b->interactable = true;
        if (hideOverlay) ScreenParts::showChild(button, 2, false);
    }
    if (mode < static_cast<int>(Locks.size()) && Locks[static_cast<size_t>(mode)])
        Locks[static_cast<size_t>(mode)]->SetActive(false);
}

void ModeSelection::ModeSelect(int index) { Prefs::SetInt(keys::Mode, index); }

void ModeSelection::ModeScene(const std::string& name) { Async_Loading::scenename = name; }

}  // namespace sj
