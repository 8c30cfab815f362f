/*
 * Start opens the buttons and hides the locks for levels already reached, and the panel methods
 * switch between the environment choice and the three level lists. SelectLevel saves the number,
 * checks that the gameplay scene is in the build, and only then shows the loading picture and
 * starts the ProgressBarLoad coroutine, which reports through the bar and text callbacks. The
 * saved `level` counts from 1, while the button and lock lists count from 0.
 */
#include "front_end/LevelSelection_Quarv.h"

#include "front_end/ProgressBarLoad.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFlow.h"
#include "platform/core/TimeState.h"
#include "platform/store/Prefs.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {

void LevelSelection_Quarv::Describe(ClassBuilder<LevelSelection_Quarv>& c) {
    c.field("LevelButtons", &LevelSelection_Quarv::LevelButtons)
        .field("LockImages", &LevelSelection_Quarv::LockImages)
        .field("MissionSelection", &LevelSelection_Quarv::MissionSelection)
        .field("BeachLevels", &LevelSelection_Quarv::BeachLevels)
        .field("CityLevels", &LevelSelection_Quarv::CityLevels)
        .field("IslandLevels", &LevelSelection_Quarv::IslandLevels)
        .field("loadingSlider", &LevelSelection_Quarv::loadingSlider)
        .field("loadingText", &LevelSelection_Quarv::loadingText)
        .field("LoadingImage", &LevelSelection_Quarv::LoadingImage)
        .field("bgmusic", &LevelSelection_Quarv::bgmusic)
        .field("loadCheck", &LevelSelection_Quarv::loadCheck)
        .field("CityLock", &LevelSelection_Quarv::CityLock)
        .field("IslandLock", &LevelSelection_Quarv::IslandLock)
        .op("SelectLevel", &LevelSelection_Quarv::SelectLevel)
        .op("BackButton", &LevelSelection_Quarv::BackButton)
        .op("OnBeachLevel", &LevelSelection_Quarv::OnBeachLevel)
        .op("OnCityLevel", &LevelSelection_Quarv::OnCityLevel)
        .op("OnIslandLevel", &LevelSelection_Quarv::OnIslandLevel)
        .op("OnLevelsBack", &LevelSelection_Quarv::OnLevelsBack);
}

void LevelSelection_Quarv::Start() {
    // Reached from a paused or won level: the clock runs again here.
    Time::setTimeScale(1);
    if (bgmusic) bgmusic->volume = Prefs::GetFloat(keys::Sounds);
    // A stored 0 is saved as 1, so the first level is open before any win.
    if (Prefs::GetInt(keys::level) == 0) Prefs::SetInt(keys::level, 1);
    // Open every level up to the highest one won so far; the rest keep the closed look
    // of the layout. A value outside 1..20 opens nothing.
    int highest = Prefs::GetInt(keys::level);
    if (highest < 1 || highest > kLevelCount) return;
    // With highest at 3, indexes 0 to 2 are handled, which are levels 1 to 3. Either list may be
    // shorter or hold empty links, as each is tested on its own.
    for (int i = 0; i < highest; ++i) {
        auto at = static_cast<size_t>(i);
        if (at < LevelButtons.size() && LevelButtons[at]) LevelButtons[at]->interactable = true;
        if (at < LockImages.size() && LockImages[at]) LockImages[at]->SetActive(false);
    }
}

void LevelSelection_Quarv::SelectLevel(int x) {
    Prefs::SetInt(keys::levelselected, x);
    // Without the gameplay scene in the build the loading picture would cover the screen
    // for good; the level choice stays saved and the screen stays usable.
    if (engine().scenes().buildIndexOf(kGameplayScene) < 0) {
        Log::Error(std::string("Scene '") + kGameplayScene + "' couldn't be loaded because it is not in the build order");
        return;
    }
    if (LoadingImage) LoadingImage->SetActive(true);
    ProgressBarStyle style;
    style.ratePerSecond = kBarRatePerSecond;
    style.percentFormat = kPercentFormat;
    // The callbacks keep their own copies of the links and test them on each call, so a missing
    // bar or text is skipped.
    Ref<Slider> bar = loadingSlider;
    Ref<Text> text = loadingText;
    style.showBar = [bar](float v) {
        if (bar) bar->setValue(v);
    };
    style.showText = [text](const std::string& s) {
        if (text) text->text = s;
    };
    StartCoroutine("LoadAsynchronously", ProgressBarLoad(kGameplayScene, std::move(style)));
}

void LevelSelection_Quarv::BackButton() { SceneManager::LoadScene("TruckSelection"); }

// Sets every linked panel to the result of the comparison, which shows one and hides the others in
// the same pass. If `panel` is null, nothing matches and all linked panels are hidden.
void LevelSelection_Quarv::showOnly(GameObject* panel) {
    for (GameObject* p : {MissionSelection.get(), BeachLevels.get(), CityLevels.get(), IslandLevels.get()})
        if (p) p->SetActive(p == panel);
}

void LevelSelection_Quarv::OnBeachLevel() { showOnly(BeachLevels.get()); }
void LevelSelection_Quarv::OnCityLevel() { showOnly(CityLevels.get()); }
void LevelSelection_Quarv::OnIslandLevel() { showOnly(IslandLevels.get()); }
// Shows the environment choice before hiding the level panels; a missing link is skipped.
void LevelSelection_Quarv::OnLevelsBack() {
    if (MissionSelection) MissionSelection->SetActive(true);
    for (GameObject* p : {BeachLevels.get(), CityLevels.get(), IslandLevels.get()})
        if (p) p->SetActive(false);
}

}  // namespace sj
