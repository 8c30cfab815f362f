#include "level_play/ObjectiveHandler.h"

#include <string>

#include "creature/DamageGiver.h"
#include "creature/HealthManager.h"
#include "creature/Human_Controller1.h"
#include "level_play/UiManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TimeState.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/media/RenderSettings.h"
#include "platform/packages/FollowCameraRig.h"
#include "platform/packages/Minimap.h"
#include "platform/packages/PathMover.h"
#include "platform/packages/TypewriterText.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/Prefs.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {
namespace {

// Every object of the scene, inactive ones included, searched for the first component of
// type T.
template <class T>
T* findInScene(const Engine& engine) {
    for (GameObject* root : engine.roots())
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}

void setActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The mission-statement panel is the parent of the typewriter text.
GameObject* missionPanel(const UiManager& ui) {
    if (!ui.TutorialText) return nullptr;
    Transform* parent = ui.TutorialText->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

TypewriterText* typewriter(const UiManager& ui) {
    return ui.TutorialText ? ui.TutorialText->GetComponent<TypewriterText>() : nullptr;
}

}  // namespace

void ObjectiveHandler::Describe(ClassBuilder<ObjectiveHandler>& c) {
    c.field("AllObjectives", &ObjectiveHandler::AllObjectives)
        .field("toFade", &ObjectiveHandler::toFade)
        .field("otherskybox", &ObjectiveHandler::otherskybox)
        .field("Playerlist", &ObjectiveHandler::Playerlist)
        .field("PlayerSpawnPiont", &ObjectiveHandler::PlayerSpawnPiont)
        .field("playercamera", &ObjectiveHandler::playercamera)
        .field("Playertexture", &ObjectiveHandler::Playertexture)
        .field("LeftIndicator", &ObjectiveHandler::LeftIndicator)
        .field("RightIndicator", &ObjectiveHandler::RightIndicator)
        .field("Text", &ObjectiveHandler::Text)
        .field("path", &ObjectiveHandler::path)
        .field("PowerUpsbtn", &ObjectiveHandler::PowerUpsbtn)
        .field("InvisibleMat", &ObjectiveHandler::InvisibleMat)
        .field("invisibilityTime", &ObjectiveHandler::invisibilityTime)
        .field("SpeedupTime", &ObjectiveHandler::SpeedupTime)
        .field("BoostAttackTime", &ObjectiveHandler::BoostAttackTime)
        .field("ParticleEffect", &ObjectiveHandler::ParticleEffect)
        .field("AS", &ObjectiveHandler::AS)
        .field("soundsfx", &ObjectiveHandler::soundsfx)
        .op("level_caseScenerio", &ObjectiveHandler::level_caseScenerio)
        .op("PlayerCreate", &ObjectiveHandler::PlayerCreate)
        .op("Play", &ObjectiveHandler::Play)
        .op("InitObjeiveMech", &ObjectiveHandler::InitObjeiveMech)
        .op("FadingIn", &ObjectiveHandler::FadingIn)
        .op("FadingOut", &ObjectiveHandler::FadingOut)
        .op("OutOfViewProcess", &ObjectiveHandler::OutOfViewProcess)
        .op("EnemyKilled", &ObjectiveHandler::EnemyKilled)
        .op("Progressed", &ObjectiveHandler::Progressed)
        .op("skyboxOn", &ObjectiveHandler::skyboxOn)
        .op("ShowTutorial", &ObjectiveHandler::ShowTutorial)
        .op("CloseAllTutorials", &ObjectiveHandler::CloseAllTutorials)
        .op("CloseControlTutorial", &ObjectiveHandler::CloseControlTutorial)
        .op("StopTutorial", &ObjectiveHandler::StopTutorial)
        .op("PlayEffect", &ObjectiveHandler::PlayEffect)
        .op("PowerUps", &ObjectiveHandler::PowerUps)
        .op("TurnButtons", &ObjectiveHandler::TurnButtons)
        .routine("SpeedUp", &ObjectiveHandler::SpeedUp)
        .routine("BoostAttack", &ObjectiveHandler::BoostAttack)
        .routine("Invisiblemode", &ObjectiveHandler::Invisiblemode)
        .routine("PowerAttack", &ObjectiveHandler::PowerAttack)
        .routine("Tutorial1", &ObjectiveHandler::Tutorial1)
        .routine("ControlsTutorial", &ObjectiveHandler::ControlsTutorial);
}

void ObjectiveHandler::Awake() { instance = this; }

// Scene start: set up the level chosen in level selection.
void ObjectiveHandler::Start() {
    Started = false;
    currentLevel = Prefs::GetInt(keys::Level);
    // A saved level this scene does not hold (a stale key) sets nothing up rather than
    // reading past the level table.
    if (currentLevel >= 0 && currentLevel < static_cast<int>(AllObjectives.size()))
        setActive(AllObjectives[currentLevel].Levelobj, true);
    level_caseScenerio();
    Log::Info("level" + std::to_string(currentLevel));

    // The skin chosen in player selection.
    int p = Prefs::GetInt(keys::Player);
    int s = Prefs::GetInt(keys::materialsKey(p));
    if (p < 0 || p >= static_cast<int>(Playertexture.size())) return;
    const PlayerTextures& slot = Playertexture[p];
    if (!slot.Rend || s < 0 || s >= static_cast<int>(slot.list.size())) return;
    auto materials = slot.Rend->materials();
    if (slot.matIndx < 0 || slot.matIndx >= static_cast<int>(materials.size())) return;
    materials[slot.matIndx]->mainTexture = slot.list[s];
}

void ObjectiveHandler::Update() {
    if (!Started) return;
    if (fading) {
        if (fadeIn)
            FadingIn();
        else if (fadeOut)
            FadingOut();
    }
    rechargePowerUps();
}

void ObjectiveHandler::level_caseScenerio() {
    // No such level (a saved level this scene does not hold included): nothing begins.
    if (currentLevel < 0 || currentLevel > 19 || currentLevel >= static_cast<int>(AllObjectives.size())) return;
    PlayerCreate();
    ShowTutorial();
}

void ObjectiveHandler::PlayerCreate() {
    for (auto& animal : Playerlist) setActive(animal, false);
    int chosen = Prefs::GetInt(keys::Player);
    if (chosen < 0 || chosen >= static_cast<int>(Playerlist.size()) || !Playerlist[chosen]) return;
    Player = Playerlist[chosen];
    Player->SetActive(true);
    PlayerSKM = Player->GetComponentInChildren<SkinnedMeshRenderer>(true);
    if (currentLevel < static_cast<int>(PlayerSpawnPiont.size()) && PlayerSpawnPiont[currentLevel]) {
        const Transform& spawn = *PlayerSpawnPiont[currentLevel];
        Player->transform().setPosition(spawn.position());
        Player->transform().setRotation(spawn.rotation());
    }
    if (playercamera) {
        if (auto* rig = playercamera->GetComponentInChildren<FollowCameraRig>(true))
            rig->SetTarget(&Player->transform());
    }
    if (auto* map = findInScene<Minimap>(engine())) map->SetPlayer(&Player->transform());
}

void ObjectiveHandler::Play() {
    InitObjeiveMech();
    if (currentLevel == 0) {
        setActive(LeftIndicator, true);
        setActive(RightIndicator, true);
        setActive(Text, true);
        Invoke("StopTutorial", 10);
    }
}

// Starts the objectives: spawns the first objective's targets and arms its counter. The
// fade that follows makes objective 0 current.
void ObjectiveHandler::InitObjeiveMech() {
    Started = true;
    Progress = 0;
    fading = true;
    fadeIn = true;
    if (currentLevel < 0 || currentLevel >= static_cast<int>(AllObjectives.size()) ||
        AllObjectives[currentLevel].All.empty())
        return;
    const Objective& first = AllObjectives[currentLevel].All[0];
    armedObjective_ = -1;
    if (first.type == ObjectiveTypes::Kill) {
        Enemies = static_cast<int>(first.AsociatedObjects.size());
        armedObjective_ = 0;
        showKillCounts(static_cast<int>(first.AsociatedObjects.size()));
    }
    awaitingNextObjective_ = false;
    // The cover that brings in the first objective is seen like every later one.
    if (toFade) toFade->gameObject().SetActive(true);

    WaypointPath* route = currentLevel < static_cast<int>(path.size()) ? path[currentLevel].get() : nullptr;
    for (const AssociatedObject& target : first.AsociatedObjects) {
        if (!target.AObject) continue;
        GameObject* copy =
            target.SpawnPoint
                ? Instantiate(*target.AObject, target.SpawnPoint->position(), target.SpawnPoint->rotation())
                : Instantiate(*target.AObject);
        if (auto* follower = copy->GetComponent<PathMover>(); follower && route) follower->SetPath(route);
        if (auto* clips = copy->GetComponent<Animation>()) {
            if (AnimationState* eating = clips->state("Eating")) eating->speed = Random::Range(0.5f, 1.3f);
        }
        if (auto* machine = copy->GetComponent<Animator>()) machine->SetFloat("speed", Random::Range(0.5f, 1.3f));
        if (auto* health = copy->GetComponent<HealthManager>()) health->ItemOflevel = true;
        copy->SetActive(true);
    }
    if (UiManager::instance) UiManager::instance->ShowUi();
}

// One second to cover the screen at one unit of alpha per second of scaled time.
void ObjectiveHandler::FadingIn() {
    if (!toFade) return;
    Color c = toFade->color;
    if (c.a < 1) {
        c.a += Time::deltaTime();
        toFade->color = c;
        return;
    }
    fadeIn = false;
    fadeOut = true;
    OutOfViewProcess();
}

void ObjectiveHandler::FadingOut() {
    if (!toFade) return;
    Color c = toFade->color;
    if (c.a > 0) {
        c.a -= Time::deltaTime();
        toFade->color = c;
        return;
    }
    fadeOut = false;
    fading = false;
    fadeIn = false;
    toFade->gameObject().SetActive(false);
}

// The objective switch, done while the fade image covers the screen.
void ObjectiveHandler::OutOfViewProcess() {
    awaitingNextObjective_ = false;
    if (currentLevel < 0 || currentLevel >= static_cast<int>(AllObjectives.size())) return;
    const auto& objectives = AllObjectives[currentLevel].All;
    if (Progress < 0 || Progress >= static_cast<int>(objectives.size())) return;
    const Objective& current = objectives[Progress];
    for (const AssociatedObject& o : current.AsociatedObjects)
        if (o.DisableOnNext) setActive(o.AObject, false);
    for (const AssociatedObject& o : current.AsociatedObjects) setActive(o.AObject, true);
    if (current.type == ObjectiveTypes::Kill) {
        // The first objective was armed when play began and may have kills already: arming
        // it again here would lose them.
        if (armedObjective_ != Progress) {
            Enemies = static_cast<int>(current.AsociatedObjects.size());
            armedObjective_ = Progress;
        }
        showKillCounts(static_cast<int>(current.AsociatedObjects.size()));
    }
}

void ObjectiveHandler::showKillCounts(int required) {
    if (!UiManager::instance) return;
    if (UiManager::instance->TotalKill) UiManager::instance->TotalKill->text = std::to_string(required);
    if (UiManager::instance->Kill) UiManager::instance->Kill->text = std::to_string(Enemies);
}

// A kill reported by a dying victim of the objective or by a finish volume.
//
// Stale reports are ignored: a report counts only while the current objective still
// needs kills (Enemies above 0) and no objective switch is waiting to arm the next
// objective's counter. In a level of one objective this ignores every report once the
// counter is used up, so it never goes below zero; in a level of several objectives
// every objective, however few kills it needs, can still be completed, and a report that
// arrives while the screen fades to the next objective (a victim dying late, or a
// Progressed switch started while kills were still missing) is not counted against the
// wrong objective.
//
// No kill is lost at a switch either. The first objective is armed when play begins, as
// its targets appear, so a kill during the first cover counts and the switch at the top
// of that cover keeps the count. A later objective is armed at the top of its cover, the
// moment its own targets are switched on: before that none of them can die, so what
// arrives in between belongs to the objective just finished.
void ObjectiveHandler::EnemyKilled() {
    if (currentLevel < 0 || currentLevel >= static_cast<int>(AllObjectives.size())) return;
    int objectiveCount = static_cast<int>(AllObjectives[currentLevel].All.size());
    if (Enemies <= 0 || awaitingNextObjective_) return;

    Log::Info("enemy" + std::to_string(Enemies));
    Enemies = Enemies - 1;
    if (UiManager::instance && UiManager::instance->Kill) UiManager::instance->Kill->text = std::to_string(Enemies);
    Log::Info("enemyyyyyy" + std::to_string(Enemies));
    if (Enemies > 0) return;

    Progress = Progress + 1;
    if (Progress < objectiveCount) {
        if (toFade) toFade->gameObject().SetActive(true);
        fading = true;
        fadeIn = true;
        fadeOut = false;
        awaitingNextObjective_ = true;
    } else {
        Log::Error("Level Complete");
        if (UiManager::instance) UiManager::instance->SuccessPannel();
    }
}

void ObjectiveHandler::Progressed() {
    Progress = Progress + 1;
    Log::Info("prog" + std::to_string(Progress));
    level_caseScenerio();
    int objectiveCount = currentLevel >= 0 && currentLevel < static_cast<int>(AllObjectives.size())
                             ? static_cast<int>(AllObjectives[currentLevel].All.size())
                             : 0;
    if (Progress < objectiveCount) {
        if (toFade) toFade->gameObject().SetActive(true);
        fading = true;
        fadeIn = true;
        fadeOut = false;
        awaitingNextObjective_ = true;
    } else {
        Log::Info("proggg" + std::to_string(Progress));
        if (UiManager::instance) UiManager::instance->SuccessPannel();
    }
}

void ObjectiveHandler::skyboxOn(int sky) {
    Log::Info("sky" + std::to_string(sky));
    if (sky >= 0 && sky < static_cast<int>(otherskybox.size())) RenderSettings::skybox = otherskybox[sky];
}

void ObjectiveHandler::ShowTutorial() {
    if (!UiManager::instance) return;
    const UiManager& ui = *UiManager::instance;
    if (GameObject* panel = missionPanel(ui)) panel->SetActive(true);
    if (TypewriterText* writer = typewriter(ui)) {
        writer->Clear();
        if (currentLevel >= 0 && currentLevel < static_cast<int>(AllObjectives.size()))
            writer->Type(AllObjectives[currentLevel].MissionStatement, 0.1f);
    }
}

void ObjectiveHandler::CloseAllTutorials() {
    if (UiManager::instance) {
        const UiManager& ui = *UiManager::instance;
        setActive(ui.fadeinOut, false);
        if (TypewriterText* writer = typewriter(ui)) writer->Clear();
        if (GameObject* panel = missionPanel(ui)) panel->SetActive(false);
    }
    if (Prefs::GetInt(keys::Mode) != 0 || currentLevel != 0 || isC_Tutorialshown) {
        setActive(Player, true);
        Play();
        return;
    }
    // Mode 0, level 0, the first time in this run of the program: the controls first.
    if (UiManager::instance) setActive(UiManager::instance->ControlsTutorial, true);
    isC_Tutorialshown = true;
}

void ObjectiveHandler::CloseControlTutorial() {
    if (UiManager::instance) setActive(UiManager::instance->ControlsTutorial, false);
    setActive(Player, true);
    Play();
}

void ObjectiveHandler::StopTutorial() {
    setActive(LeftIndicator, false);
    setActive(RightIndicator, false);
    setActive(Text, false);
}

Routine ObjectiveHandler::Tutorial1() {
    ShowTutorial();
    co_await WaitForSeconds{7.5f};
    if (UiManager::instance) {
        const UiManager& ui = *UiManager::instance;
        setActive(ui.fadeinOut, false);
        if (TypewriterText* writer = typewriter(ui)) writer->Clear();
        if (GameObject* panel = missionPanel(ui)) panel->SetActive(false);
    }
    setActive(Player, true);
    Play();
}

Routine ObjectiveHandler::ControlsTutorial() {
    ShowTutorial();
    co_await WaitForSeconds{4};
    if (!UiManager::instance) co_return;
    const UiManager& ui = *UiManager::instance;
    setActive(ui.fadeinOut, false);
    if (TypewriterText* writer = typewriter(ui)) writer->Clear();
    if (GameObject* panel = missionPanel(ui)) panel->SetActive(false);
    setActive(ui.ControlsTutorial, true);
}

void ObjectiveHandler::PlayEffect() {
    if (ParticleEffect && Player)
        Instantiate(*ParticleEffect, Player->transform().position(), Quaternion::Euler(-90, 0, 0));
    if (AS && soundsfx) AS->PlayOneShot(soundsfx);
}

// Power-ups. Each runs for its time, during which every power-up button is locked; its
// own button then recharges from empty in 100 s of scaled time, while the others unlock
// at once if full. Every wait is in scaled time, so pause freezes them all.
namespace {

constexpr float kBoostedSpeed = 8;
constexpr float kBoostedDamage = 30;
constexpr float kPowerAttackTime = 3;
// Share of a gauge refilled per second of scaled time.
constexpr float kRechargeRate = 0.01f;
constexpr int kPowerUpCount = 4;

}  // namespace

void ObjectiveHandler::PowerUps(int value) {
    PlayEffect();
    switch (value) {
        case 0: StartCoroutine("SpeedUp", SpeedUp()); break;
        case 1: StartCoroutine("BoostAttack", BoostAttack()); break;
        case 2: StartCoroutine("Invisiblemode", Invisiblemode()); break;
        case 3: StartCoroutine("PowerAttack", PowerAttack()); break;
        default: break;
    }
    temp = value;
}

Image* ObjectiveHandler::gauge(int i) const {
    if (i < 0 || i >= static_cast<int>(PowerUpsbtn.size()) || !PowerUpsbtn[i]) return nullptr;
    Transform& button = PowerUpsbtn[i]->transform();
    if (button.childCount() == 0) return nullptr;
    return button.GetChild(0)->gameObject().GetComponent<Image>();
}

bool* ObjectiveHandler::rechargeFlag(int i) {
    switch (i) {
        case 0: return &refill_SU;
        case 1: return &refill_BA;
        case 2: return &refill_Inv;
        case 3: return &refill_PA;
        default: return nullptr;
    }
}

void ObjectiveHandler::TurnButtons(bool On) {
    for (int i = 0; i < static_cast<int>(PowerUpsbtn.size()); ++i) {
        if (!PowerUpsbtn[i]) continue;
        if (!On) {
            PowerUpsbtn[i]->interactable = false;
            continue;
        }
        Image* g = gauge(i);
        if (i != temp && g && g->fillAmount() == 1.0f) PowerUpsbtn[i]->interactable = true;
    }
}

void ObjectiveHandler::rechargePowerUps() {
    for (int i = 0; i < kPowerUpCount; ++i) {
        bool* refilling = rechargeFlag(i);
        if (!*refilling) continue;
        Image* g = gauge(i);
        if (!g) continue;
        // The gauge stops at exactly 1 (fill amounts are kept within 0..1).
        g->setFillAmount(g->fillAmount() + Time::deltaTime() * kRechargeRate);
        if (g->fillAmount() == 1.0f) {
            if (PowerUpsbtn[i]) PowerUpsbtn[i]->interactable = true;
            *refilling = false;
        }
    }
}

void ObjectiveHandler::showPowerUpCountdown(bool on) {
    if (UiManager::instance) setActive(UiManager::instance->Timer, on);
}

void ObjectiveHandler::setPlayerTag(const char* tag) {
    if (Player) Player->tag = tag;
}

Routine ObjectiveHandler::SpeedUp() {
    // Whatever was boosted is what gets restored, even if the player animal changes.
    Ref<Human_Controller1> boosted = Player ? Player->GetComponent<Human_Controller1>() : nullptr;
    float savedRun = 0, savedMove = 0;
    if (boosted) {
        savedRun = boosted->runSpeed;
        savedMove = boosted->moveSpeed;
        boosted->runSpeed = kBoostedSpeed;
        boosted->moveSpeed = kBoostedSpeed;
    }
    if (Image* g = gauge(0)) g->setFillAmount(0);
    Log::Info("Speed up by 50%");
    isSpeedupActive = true;
    TurnButtons(false);
    showPowerUpCountdown(true);
    auto walkClip = [](float speed) {
        if (Human_Controller1::instance && Human_Controller1::instance->Person)
            (*Human_Controller1::instance->Person)["walk"].speed = speed;
    };
    walkClip(2);
    co_await WaitForSeconds{SpeedupTime};
    walkClip(1);
    showPowerUpCountdown(false);
    TurnButtons(true);
    if (boosted) {
        boosted->runSpeed = savedRun;
        boosted->moveSpeed = savedMove;
    }
    isSpeedupActive = false;
    refill_SU = true;
    TurnButtons(true);
}

Routine ObjectiveHandler::BoostAttack() {
    Ref<DamageGiver> teeth = Player ? Player->GetComponent<DamageGiver>() : nullptr;
    float savedDamage = 0;
    if (teeth) {
        savedDamage = teeth->Damage;
        teeth->Damage = kBoostedDamage;
    }
    if (Image* g = gauge(1)) g->setFillAmount(0);
    TurnButtons(false);
    Log::Info("Attack power increased");
    isboostAttack = true;
    showPowerUpCountdown(true);
    co_await WaitForSeconds{BoostAttackTime};
    showPowerUpCountdown(false);
    if (teeth) teeth->Damage = savedDamage;
    isboostAttack = false;
    TurnButtons(true);
    refill_BA = true;
}

Routine ObjectiveHandler::Invisiblemode() {
    Ref<SkinnedMeshRenderer> look = PlayerSKM;
    std::shared_ptr<Material> savedMaterial;
    if (look) {
        savedMaterial = look->sharedMaterial();
        look->setSharedMaterial(InvisibleMat);
    }
    isInvisible = true;
    showPowerUpCountdown(true);
    setPlayerTag("Untagged");
    Log::Info("Invisibility Activated");
    if (Image* g = gauge(2)) g->setFillAmount(0);
    TurnButtons(false);
    co_await WaitForSeconds{invisibilityTime};
    showPowerUpCountdown(false);
    if (look) look->setSharedMaterial(savedMaterial);
    isInvisible = false;
    setPlayerTag("Player");
    TurnButtons(true);
    refill_Inv = true;
}

Routine ObjectiveHandler::PowerAttack() {
    Log::Info("Power Attack");
    setPlayerTag("Untagged");
    isPowerAttack = true;
    TurnButtons(false);
    if (Image* g = gauge(3)) g->setFillAmount(0);
    Ref<SphereCollider> blast = Player ? Player->GetComponent<SphereCollider>() : nullptr;
    if (blast) blast->SetEnabled(true);
    co_await WaitForSeconds{kPowerAttackTime};
    isPowerAttack = false;
    if (blast) blast->SetEnabled(false);
    setPlayerTag("Player");
    TurnButtons(true);
    refill_PA = true;
}

}  // namespace sj
