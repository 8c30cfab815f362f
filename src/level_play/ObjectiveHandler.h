#pragma once
// The level-run controller of an objective-flow gameplay scene. It owns the level table:
// at scene start it sets up the chosen level (player animal, spawn point, camera, minimap,
// skin, mission statement); once the mission statement is closed it spawns the first
// objective's targets, counts the kills that the combat code and the finish volumes
// report, switches objectives behind a full-screen fade and tells the HUD when the level
// is won. It also carries the state of the four power-ups.
#include <memory>
#include <vector>

#include "level_play/Level.h"
#include "level_play/PlayerTextures.h"
#include "platform/core/ClassRegistry.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Material.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/packages/WaypointPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace sj {

class ObjectiveHandler : public Component {
public:
    static void Describe(ClassBuilder<ObjectiveHandler>& c);

    // The handler of the running scene; reads as none once its object is gone.
    static inline Ref<ObjectiveHandler> instance;

    std::vector<Level> AllObjectives;
    Ref<Image> toFade;
    int currentLevel = 0;
    bool Started = false;
    int Progress = 0;
    int Enemies = 0;
    std::vector<std::shared_ptr<Material>> otherskybox;
    std::vector<Ref<GameObject>> Playerlist;
    Ref<GameObject> Player;
    std::vector<Ref<Transform>> PlayerSpawnPiont;
    Ref<GameObject> playercamera;
    std::vector<PlayerTextures> Playertexture;
    Ref<GameObject> LeftIndicator;
    Ref<GameObject> RightIndicator;
    Ref<GameObject> Text;
    std::vector<Ref<WaypointPath>> path;

    // Power-ups: index 0 speed, 1 attack boost, 2 invisibility, 3 power attack.
    std::vector<Ref<Button>> PowerUpsbtn;
    std::shared_ptr<Material> InvisibleMat;
    float invisibilityTime = 0;
    float SpeedupTime = 0;
    float BoostAttackTime = 0;
    Ref<GameObject> ParticleEffect;
    Ref<AudioSource> AS;
    std::shared_ptr<AudioClip> soundsfx;
    bool isInvisible = false;
    bool isPowerAttack = false;
    bool isboostAttack = false;
    bool isSpeedupActive = false;
    // The controls tutorial has been shown in this run of the program (never saved).
    static inline bool isC_Tutorialshown = false;
    bool refill_SU = false;
    bool refill_BA = false;
    bool refill_Inv = false;
    bool refill_PA = false;
    int temp = 0;

    bool fading = false;
    bool fadeIn = false;
    bool fadeOut = false;
    Ref<SkinnedMeshRenderer> PlayerSKM;

    void Awake() override;
    void Start() override;
    void Update() override;

    void level_caseScenerio();
    void PlayerCreate();
    void Play();
    void InitObjeiveMech();
    void FadingIn();
    void FadingOut();
    void OutOfViewProcess();
    void EnemyKilled();
    void Progressed();
    void skyboxOn(int sky);
    void ShowTutorial();
    void CloseAllTutorials();
    void CloseControlTutorial();
    void StopTutorial();
    Routine Tutorial1();
    Routine ControlsTutorial();
    // Spawns the activation effect at the player and plays the power-up sound (also the
    // revive's effect).
    void PlayEffect();

    // A power-up button: 0 speed, 1 attack boost, 2 invisibility, 3 power attack. Another
    // value plays the effect only.
    void PowerUps(int value);
    // Off: every power-up button locked. On: every full button other than the one used
    // last is unlocked.
    void TurnButtons(bool On);
    Routine SpeedUp();
    Routine BoostAttack();
    Routine Invisiblemode();
    Routine PowerAttack();

private:
    // Both HUD kill texts: what the objective requires and what is still missing.
    void showKillCounts(int required);
    // The gauge image of power-up button i (its first child), if laid out.
    Image* gauge(int i) const;
    bool* rechargeFlag(int i);
    // Per frame while the objectives run: 1/100 of a gauge per second of scaled time.
    void rechargePowerUps();
    void showPowerUpCountdown(bool on);
    void setPlayerTag(const char* tag);
    // The objective whose kill counter has been armed, -1 before the objectives start.
    int armedObjective_ = -1;
    // True while a finished objective is being faded out and the next one's kill counter
    // has not been armed yet (see EnemyKilled).
    bool awaitingNextObjective_ = false;
};

}  // namespace sj
