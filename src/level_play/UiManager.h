#pragma once
// The heads-up display and the end of a level in an objective-flow gameplay scene: the
// health bar, pause and information panels, the revive offer and its countdown, the
// out-of-time and failure panels, the success camera flight and the success panel with
// its bonus. It pays coin pickups and the bonus into the saved balance, opens the next
// level and leaves the scene through its buttons.
#include <memory>

#include "level_play/UiManagerFeedback.h"
#include "platform/core/ClassRegistry.h"
#include "platform/media/AudioSource.h"
#include "platform/media/AudioClip.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sj {

class UiManager : public Component {
public:
    static void Describe(ClassBuilder<UiManager>& c);

    // The HUD of the running scene; reads as none once its object is gone.
    static inline Ref<UiManager> instance;

    int LevelIndex = 0;
    Ref<GameObject> Pause;
    Ref<GameObject> PausePannel;
    Ref<GameObject> OutofTime_Panel;
    Ref<GameObject> Timerbar;
    Ref<GameObject> enemybar;
    Ref<GameObject> RevivePanel;
    Ref<GameObject> InsufficientPanel;
    Ref<GameObject> HealthBar;
    Ref<GameObject> ControlsTutorial;
    Ref<GameObject> Timer;
    Ref<GameObject> Allpowerups;
    Ref<Slider> healthSlider;
    Ref<GameObject> Success_Store;
    Ref<GameObject> Fail_Store;
    Ref<GameObject> PlayerControl;
    Ref<GameObject> Cam;
    Ref<GameObject> Map;
    Ref<GameObject> TutorialText;
    Ref<GameObject> fadeinOut;
    Ref<sj::Text> missioninfo;
    Ref<GameObject> infoPanel;
    Ref<GameObject> ibutton;
    Ref<sj::Text> Kill;
    Ref<sj::Text> TotalKill;
    Ref<sj::Text> currency;
    Ref<GameObject> Currencybar;  // optional
    Ref<GameObject> Coins;        // coin pickup effect template
    Ref<GameObject> Rewards;
    Ref<sj::Text> healthbonus;
    Ref<sj::Text> killbonus;
    Ref<sj::Text> timebonus;
    Ref<sj::Text> totalbonus;
    Ref<sj::Text> reviveText;
    float Countdown = 5;
    bool r_counter = false;
    int totalkills = 0;
    int collectedCoins = 0;
    Ref<AudioSource> Bg_Music;
    // Optional feedback parts (UiManagerFeedback); a scene without them skips them.
    Ref<sj::Text> objectiveText;            // the current objective's wording
    Ref<GameObject> objectiveAnnouncement;  // shown a moment when the objective changes
    Ref<Image> hitFlash;                    // a full-screen flash on a bite
    Ref<GameObject> modalDim;               // dims the HUD under a modal panel
    std::shared_ptr<AudioClip> tickClip;    // the clock's tick in the last seconds ("ui/tick")

    void Awake() override;
    void Start() override;
    void Update() override;

    void TotalEnemies();
    void ClearUi();
    void ShowUi();
    void MissionInfoPnl();
    void CloseInfoPanel();
    void PauseButton();
    void ResumeButton();
    void RestartButton();
    void HomeButton();
    void NextLevelButton();
    void Attack();
    void AddCoins(int value);
    void ShowRevive();
    void Revive();
    void ReviveThroughaAds();
    void OnFailDelay();
    void OnFail();
    void OnTimesUp();
    void OutOfTime();
    void MoreTime();
    void SuccessPannel();
    void SuccessPannelOnDelay();
    void CalculateBonus();
    void TwoxCoins();
    // The close control of the insufficient-coins panel: back to the revive offer while
    // its countdown still runs.
    void CloseInsufficientPanel();
    const UiManagerFeedback& feedback() const { return feedback_; }

private:
    // Revive steps 4 to 8, shared by the paid revive and the rewarded one.
    void revivePlayer();
    UiManagerFeedback feedback_;
};

}  // namespace sj
