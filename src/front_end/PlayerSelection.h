#pragma once
// The player-selection screen of the objective flow: one player animal on the stage at a
// time with its information panel and price, browsing between the two animals, buying
// animal 1 with the coins of "TotalEarning", choosing (and buying) a skin for the animal
// on show, and going on to mode selection with the chosen animal. Animal 0 and skin 0 of
// both animals are always owned. The choices go to the saved keys, where the gameplay
// scene reads them when a level starts.
#include <memory>
#include <string>
#include <vector>

#include "front_end/AnimalTextures.h"
#include "platform/core/ClassRegistry.h"
#include "platform/media/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace sj {

class PlayerSelection : public Component {
public:
    static void Describe(ClassBuilder<PlayerSelection>& c);

    // The animal on show; kept for the program run, reset from "Player" when the screen
    // is created.
    static inline int activeObjectIdx = 0;

    int vehicleindex = 0;  // browsing position of the next and previous controls
    bool isLocked = false;
    int colorTexture = 0;  // skin last chosen
    int reffernce = 0;     // skin whose price is on show
    std::shared_ptr<Texture2D> oldTexture;

    std::vector<Ref<GameObject>> PlayerList;
    std::vector<Ref<GameObject>> Specifications;
    std::vector<AnimalTextures> TexturesList;
    std::vector<Ref<GameObject>> TexturePanel;
    std::vector<int> PlayersPrice;
    std::vector<int> texturePrice;

    Ref<sj::Text> totalEarningTxt;
    Ref<sj::Text> PlayerPrice;
    Ref<sj::Text> textureText;

    Ref<GameObject> playButton;
    Ref<GameObject> Lock;
    Ref<GameObject> BuyButton;
    Ref<GameObject> Pricebox;
    Ref<GameObject> TextureBuybtn;
    Ref<GameObject> LoadingImage;
    Ref<GameObject> LoadingPanel;
    Ref<GameObject> insuficientCash;
    Ref<GameObject> PlayerSelectionPanel;
    Ref<Button> leftButton;
    Ref<Button> rightButton;
    Ref<Camera> cam;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void SelectPlayer(int id);
    void NextPlayer();
    void Previousplayer();
    void Play();
    void ShowDialogs();
    void ColorButton();
    void ChangeTex(int i);
    void buyTexture();
    // `menu` is the scene path of a panel.
    void EnableMenu(const std::string& menu);
    void Wait();
    void Bact_To_MainMenu();
    void watchVideo() {}

    // The stage camera's field of view when animal 1 is the saved choice.
    static constexpr float kAnimalOneFieldOfView = 85;

private:
    Routine playRoutine();
    void showAnimal(int id);
    void recomputeLock();
    void openInsufficientCash();
    void setPlayInteractable(bool on);
    const AnimalTextures* texturesOnShow() const;
    void enableMenu(GameObject* menu);
};

}  // namespace sj
