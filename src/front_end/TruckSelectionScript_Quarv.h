#pragma once
// Animal selection of the kill-target flow: the animals on show one at a time, slowly
// turning, with a lock and a price in coins for those not owned yet. The player browses
// left and right, buys with the "Coins" balance and goes on with the animal on show,
// saved as "Bike". Each model's scene-object name is also its ownership key (1 = owned);
// the first one is always owned. The screen moves by build order: on to the scene after
// it, back to the scene before it.
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Text.h"

namespace sj {

class TruckSelectionScript_Quarv : public Component {
public:
    static void Describe(ClassBuilder<TruckSelectionScript_Quarv>& c);

    static constexpr float kTurnDegreesPerFrame = 0.2f;
    static constexpr float kInsufficientCashSeconds = 5.0f;

    std::vector<Ref<GameObject>> Trucks;  // the models in browsing order
    std::vector<int> UnlockPrice;         // coins, by model
    int counter = 0;                      // the model on show
    Ref<GameObject> Animals;              // parent of the models
    Ref<GameObject> loading;
    Ref<GameObject> LockImg;
    Ref<GameObject> priceTag;
    Ref<Text> LockInfo;  // the price text
    Ref<GameObject> NextBtn;
    Ref<GameObject> BuyBtn;
    Ref<GameObject> LeftButton;
    Ref<GameObject> RightButton;
    Ref<GameObject> InsufficientCashDialogue;
    Ref<Text> CoinText;
    Ref<AudioSource> Music;
    // A copy of the balance that nothing shown depends on.
    float TempFloat = 0;

    void Start() override;
    void Update() override;

    void RightClickMethod();
    void LeftClickMethod();
    void UnlockGun();
    void SelectButton();
    void BackBtn();
    // Controls name the panel by its scene path.
    void Ok(const std::string& D);
    void offPanel();

    // The ownership key of model `index`: its scene-object name.
    std::string ownershipKey(int index) const;
    bool owned(int index) const;

private:
    void browse(int step);
    int priceOf(int index) const;
    GameObject* model(int index) const;
    void leaveBy(int buildOffset);
};

}  // namespace sj
