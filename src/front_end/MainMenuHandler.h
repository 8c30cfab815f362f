#pragma once
// A simple main menu: switchable panels, a balance text and the exit of the program. It
// also keeps two loads of scenes this game does not ship ("GamePlay" and
// "FirstFinalTrack_RGK"); no control of ours is bound to them, and calling one only logs
// that the scene is not in the build while the menu keeps running.
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sj {

class MainMenuHandler : public Component {
public:
    static void Describe(ClassBuilder<MainMenuHandler>& c);

    // The menu found for the program; reads as none once its scene is gone.
    static inline Ref<MainMenuHandler> _instance;
    // The stored menu, or the first active one of the open scene (then stored).
    static MainMenuHandler* Instance();

    std::vector<Ref<GameObject>> Menus;  // the switchable panels
    Ref<GameObject> loadingScreen;
    Ref<Text> currency;  // shows "TotalEarning"; optional
    // Layout links that no operation uses.
    Ref<Button> StartButton;
    Ref<GameObject> loadingScreenAdd;

    void Awake() override;
    void Update() override;

    // Controls name the panel by its scene path ("Canvas/Settings").
    void EnableMenu(const std::string& activeMenu);
    void EnableMenu(GameObject* activeMenu);
    void StarButton();
    void delay();
    void SelectCarAndGo();
    void QuitGame();
    // Kept so that controls bound to them do nothing.
    void ButtonClip() {}
    void MoreGames() {}
    void RateUs() {}
    void Shop() {}
    void noButton() {}
    void QuitAddCalling() {}
};

}  // namespace sj
