#pragma once
// The mode-selection screen of the objective flow: the three mode buttons, opened from
// the "UnlockMode" keys that level selection writes (mode 0 is open by its layout), the
// mode the player picks saved as "Mode", and the level-selection scene named for the
// progress-bar loader. A player who last played mode 2 sees every mode open.
//
// A mode button is laid out with its closed-mode overlay as child 2; a mode control calls
// ModeSelect with its number, ModeScene with the level-selection scene, then shows the
// loading panel.
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/media/AudioSource.h"

namespace sj {

class ModeSelection : public Component {
public:
    static void Describe(ClassBuilder<ModeSelection>& c);

    std::vector<Ref<GameObject>> Modes;
    std::vector<Ref<GameObject>> Locks;
    Ref<AudioSource> MUSIC;
    Ref<AudioSource> SoundSource;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ModeSelect(int index);
    void ModeScene(const std::string& name);

private:
    void open(int mode, bool hideOverlay);
};

}  // namespace sj
