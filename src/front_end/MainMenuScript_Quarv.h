#pragma once
// The main menu of the objective flow: the coin balance, the sound and music sliders of
// the settings panel, play (on to player selection after a second), the rate-us and
// more-games store pages, and the exit confirmation that ends the program.
//
// The first main menu of every run starts at full volume whatever was saved before;
// later visits in the same run keep the sliders where the player left them. The sliders
// are written to the saved keys every frame, which the other screens read when they start.
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sj {

class MainMenuScript_Quarv : public Component {
public:
    static void Describe(ClassBuilder<MainMenuScript_Quarv>& c);

    // Set once the default volumes were applied in this run.
    static inline bool soundset = false;

    Ref<Slider> soundBar;
    Ref<Slider> MusicBar;
    Ref<AudioSource> BGMusic;
    Ref<AudioSource> buttontap;
    Ref<sj::Text> Playercash;
    Ref<GameObject> LoadingImage;
    Ref<GameObject> SettingsPannel;
    Ref<GameObject> exitPanel;
    // Layout links that no operation uses.
    Ref<GameObject> PlayButton;
    Ref<GameObject> OptionsButton;
    Ref<GameObject> MoreGamesButton;
    Ref<GameObject> RateusButton;
    Ref<GameObject> Playerobj;

    void Awake() override;
    void Start() override;
    void Update() override;

    void PlayButtonMethod();
    void SettingPannelMethod();
    // `gm` is the scene path of the panel to close.
    void CloseDailogue(const std::string& gm);
    void GameExit();
    void Yes();
    // The store pages of the game's settings ("RateUsAddress", "MoreGamesAddress"),
    // opened through the desktop.
    void RateUS();
    void MoreGames();
    void AdShow();
    void AddCoins(int value);

private:
    void showBalance();
};

}  // namespace sj
