#include "level_play/ObjectiveHandler.h"

#include <string>

#include "creature/HealthManager.h"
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
    if (first.type == ObjectiveTypes::Kill) Enemies = static_cast<int>(first.AsociatedObjects.size());
    awaitingNextObjective_ = false;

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
        Enemies = static_cast<int>(current.AsociatedObjects.size());
        if (UiManager::instance) {
            if (UiManager::instance->TotalKill) UiManager::instance->TotalKill->text = std::to_string(Enemies);
            if (UiManager::instance->Kill) UiManager::instance->Kill->text = std::to_string(Enemies);
        }
    }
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

}  // namespace sj
