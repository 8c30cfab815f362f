#pragma once
// Level selection of the kill-target flow: the player picks an environment (beach, city
// or islands), then one of the twenty numbered levels. Levels up to the saved "level" are
// open. Picking one saves its number as "levelselected" and loads the gameplay scene
// behind a slow bar that takes ten seconds to fill.
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sj {

class LevelSelection_Quarv : public Component {
public:
    static void Describe(ClassBuilder<LevelSelection_Quarv>& c);

    static constexpr int kLevelCount = 20;
    static constexpr char kGameplayScene[] = "gameplay";
    static constexpr float kBarRatePerSecond = 0.1f;
    static constexpr char kPercentFormat[] = "<size=35>{0}%</size>";

    std::vector<Ref<Button>> LevelButtons;    // index 0..19 for levels 1..20
    std::vector<Ref<GameObject>> LockImages;  // same indexing
    Ref<GameObject> MissionSelection;         // the environment choice
    Ref<GameObject> BeachLevels;
    Ref<GameObject> CityLevels;
    Ref<GameObject> IslandLevels;
    Ref<Slider> loadingSlider;
    Ref<Text> loadingText;
    Ref<GameObject> LoadingImage;
    Ref<AudioSource> bgmusic;
    // Layout links and a flag that no operation uses.
    bool loadCheck = false;
    Ref<GameObject> CityLock;
    Ref<GameObject> IslandLock;

    void Start() override;

    void SelectLevel(int x);
    void BackButton();
    void OnBeachLevel();
    void OnCityLevel();
    void OnIslandLevel();
    void OnLevelsBack();

private:
    void showOnly(GameObject* panel);
};

}  // namespace sj
