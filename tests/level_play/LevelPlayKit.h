#pragma once
// A small objective-flow gameplay scene built in code: the HUD with every panel the
// level controller and the HUD drive, a level controller with a level table, a player
// crocodile with its combat component and controller, and a target template. Tests
// change the level table or the saved keys before `start()`.
#include <cmath>
#include <string>
#include <vector>

#include "creature/CreatureClasses.h"
#include "people/PeopleClasses.h"
#include "creature/DamageGiver.h"
#include "creature/HealthManager.h"
#include "creature/Human_Controller1.h"
#include "level_play/LevelPlayClasses.h"
#include "level_play/ObjectiveHandler.h"
#include "level_play/TimeController.h"
#include "level_play/UiManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaClasses.h"
#include "platform/packages/PackagesClasses.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/ui/UiClasses.h"
#include "platform/packages/FollowCameraRig.h"
#include "platform/packages/Minimap.h"
#include "platform/packages/TypewriterText.h"
#include "platform/packages/WaypointMover.h"
#include "platform/store/Prefs.h"
#include "platform/store/SavedKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sj::test {

// Scene files, copies and timed calls need the classes described.
inline void registerClasses() {
    registerUiClasses();
    registerMediaClasses();
    registerPhysicsClasses();
    registerPackagesClasses();
    registerLevelPlayClasses();
    registerCreatureClasses();
    registerPeopleClasses();  // the crocodile's body trigger and the people
}

// Collects the log lines of a test.
struct LogLines {
    LogLines() {
        Log::SetSink([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Error ? errors : infos).emplace_back(line);
        });
    }
    ~LogLines() { Log::SetSink(nullptr); }
    int count(const std::string& line, bool error = false) const {
        int n = 0;
        for (const auto& l : error ? errors : infos) n += l == line;
        return n;
    }
    std::vector<std::string> infos, errors;
};

class LevelScene {
public:
    // Kills per objective of the level table built by default: level 0 holds one Kill
    // objective of three targets, level 1 two objectives (three, then one).
    LevelScene() {
        registerClasses();
        SavedKeys::SetCurrent(&keys);
        ObjectiveHandler::isC_Tutorialshown = false;
        TimeController::isTimeOver = false;
        AudioListener::pause = false;
    }
    ~LevelScene() { SavedKeys::SetCurrent(nullptr); }

    GameObject* object(const std::string& name, Transform* parent = nullptr, bool active = true) {
        GameObject* o = engine.createObject(name, parent);
        o->SetActive(active);
        return o;
    }
    GameObject* panel(const std::string& name, bool active = false) { return object(name, &canvas->transform(), active); }
    Ref<sj::Text> text(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = object(name, parent ? &parent->transform() : &canvas->transform());
        return o->AddComponent<sj::Text>();
    }

    // Builds the scene. Saved keys that UiManager and ObjectiveHandler read on creation
    // ("Level", "Player", "Mode") must be set first.
    void build(int levelCount = 2) {
        canvas = object("Canvas");
        // HUD objects.
        hudObject = object("Hud");
        Pause = panel("Pause", true);
        PausePannel = panel("PausePannel");
        OutofTime_Panel = panel("OutofTime_Panel");
        // The level timer sits above its bar, so it keeps counting while the bar is hidden.
        timerObject = object("LevelTimer", &canvas->transform());
        Timerbar = object("Timerbar", &timerObject->transform(), false);
        enemybar = panel("enemybar");
        RevivePanel = panel("RevivePanel");
        InsufficientPanel = panel("InsufficientPanel");
        HealthBar = panel("HealthBar");
        ControlsTutorial = panel("ControlsTutorial");
        Allpowerups = panel("Allpowerups");
        Success_Store = panel("Success_Store");
        Fail_Store = panel("Fail_Store");
        PlayerControl = panel("PlayerControl");
        Map = panel("Map", true);
        MissionPanel = panel("MissionPanel");
        TutorialText = object("TutorialText", &MissionPanel->transform());
        TutorialText->AddComponent<sj::Text>();
        writer = TutorialText->AddComponent<TypewriterText>();
        writer->timePerCharacter = 0;
        fadeinOut = panel("fadeinOut", true);
        infoPanel = panel("infoPanel");
        ibutton = panel("ibutton");
        Rewards = panel("Rewards");
        GameObject* sliderObject = object("HealthSlider", &HealthBar->transform());
        slider = sliderObject->AddComponent<Slider>();
        slider->setMaxValue(300);
        barFill = object("Fill", &sliderObject->transform())->AddComponent<Image>();
        cam = object("CameraRig");
        rig = cam->AddComponent<FollowCameraRig>();
        flight = cam->AddComponent<Animator>();
        flight->parameters.push_back({"cinamatic", AnimatorParameterType::Bool, 0});
        flight->SetEnabled(false);
        minimap = object("MinimapCamera")->AddComponent<Minimap>();

        ui = hudObject->AddComponent<UiManager>();
        ui->Pause = Pause;
        ui->PausePannel = PausePannel;
        ui->OutofTime_Panel = OutofTime_Panel;
        ui->Timerbar = Timerbar;
        ui->enemybar = enemybar;
        ui->RevivePanel = RevivePanel;
        ui->InsufficientPanel = InsufficientPanel;
        ui->HealthBar = HealthBar;
        ui->ControlsTutorial = ControlsTutorial;
        ui->Allpowerups = Allpowerups;
        ui->healthSlider = slider;
        ui->Success_Store = Success_Store;
        ui->Fail_Store = Fail_Store;
        ui->PlayerControl = PlayerControl;
        ui->Cam = cam;
        ui->Map = Map;
        ui->TutorialText = TutorialText;
        ui->fadeinOut = fadeinOut;
        ui->missioninfo = text("MissionInfo", infoPanel);
        ui->infoPanel = infoPanel;
        ui->ibutton = ibutton;
        ui->Kill = text("Kill", enemybar);
        ui->TotalKill = text("TotalKill", enemybar);
        ui->currency = text("Currency");
        ui->Rewards = Rewards;
        ui->healthbonus = text("HealthBonus", Rewards);
        ui->killbonus = text("KillBonus", Rewards);
        ui->timebonus = text("TimeBonus", Rewards);
        ui->totalbonus = text("TotalBonus", Rewards);
        ui->reviveText = text("ReviveText", RevivePanel);
        timer = timerObject->AddComponent<TimeController>();
        timer->timecounterText = text("TimeText", Timerbar);
        timer->timeToCompleteLevels = std::vector<int>(static_cast<size_t>(levelCount), 90);

        // The player animals: two crocodiles, one of them chosen.
        for (int i = 0; i < 2; ++i) {
            GameObject* croc = object("Croc" + std::to_string(i));
            croc->tag = "Player";
            croc->AddComponent<AudioSource>();
            auto* clips = croc->AddComponent<Animation>();
            for (const char* clip : {"idleStand", "walk", "swim", "run", "biteHigh", "Crocodile_Eat"})
                clips->AddClip(clip, 1.0f);
            combat.push_back(croc->AddComponent<DamageGiver>());
            controllers.push_back(croc->AddComponent<Human_Controller1>());
            crocs.push_back(croc);
        }
        // The last combat component created is the class-wide one; the chosen animal's
        // is the one the game reads.
        DamageGiver::instance = combat[static_cast<size_t>(Prefs::GetInt("Player"))];

        // The target template: a person with health, a path follower and both kinds of
        // animation.
        human = object("HumanTemplate", nullptr, false);
        human->tag = "Human";
        human->AddComponent<HealthManager>();
        human->AddComponent<WaypointMover>();
        auto* clips = human->AddComponent<Animation>();
        clips->AddClip("Eating", 1.0f);
        auto* machine = human->AddComponent<Animator>();
        machine->parameters.push_back({"speed", AnimatorParameterType::Float, 1});
        route = object("Route")->AddComponent<WaypointPath>();
        object("P0", &route->transform())->transform().setPosition({0, 0, 10});
        object("P1", &route->transform())->transform().setPosition({10, 0, 10});

        fadeObject = panel("Fade");
        fade = fadeObject->AddComponent<Image>();
        fade->color = {0, 0, 0, 0};

        handlerObject = object("LevelController");
        handler = handlerObject->AddComponent<ObjectiveHandler>();
        handler->toFade = fade;
        handler->playercamera = cam;
        handler->LeftIndicator = panel("LeftIndicator");
        handler->RightIndicator = panel("RightIndicator");
        handler->Text = panel("HintText");
        for (GameObject* croc : crocs) handler->Playerlist.push_back(croc);
        for (int level = 0; level < levelCount; ++level) {
            GameObject* spawn = object("Spawn" + std::to_string(level));
            spawn->transform().setPosition({static_cast<float>(level) * 5, 0, 1});
            handler->PlayerSpawnPiont.push_back(&spawn->transform());
            handler->path.push_back(route);
            Level l;
            l.MissionStatement = "Mission " + std::to_string(level);
            l.Levelobj = object("Level" + std::to_string(level), nullptr, false);
            l.All.push_back(killObjective(3, true));
            if (level == 1) l.All.push_back(killObjective(1, false));
            handler->AllObjectives.push_back(l);
        }
    }

    // A Kill objective of `kills` targets; the first objective's targets are copies of
    // the template, later ones objects of the level laid out inactive.
    Objective killObjective(int kills, bool spawned) {
        Objective o;
        o.type = ObjectiveTypes::Kill;
        for (int i = 0; i < kills; ++i) {
            AssociatedObject a;
            if (spawned) {
                a.AObject = human;
                GameObject* at = object("Target" + std::to_string(targetCount_));
                at->transform().setPosition({static_cast<float>(i) * 2, 0, 5});
                a.SpawnPoint = &at->transform();
            } else {
                a.AObject = object("Later" + std::to_string(targetCount_), nullptr, false);
            }
            ++targetCount_;
            o.AsociatedObjects.push_back(a);
        }
        return o;
    }

    void frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    // Runs `seconds` of frames of 0.02 s.
    void run(double seconds) { frames(static_cast<int>(std::lround(seconds / 0.02))); }

    // Starts the scene and closes the mission statement (and the controls tutorial when
    // it shows), as a player would.
    void startPlaying() {
        frames(1);
        handler->CloseAllTutorials();
        if (ControlsTutorial->activeSelf()) handler->CloseControlTutorial();
    }

    // The copies of the target template in the scene.
    std::vector<GameObject*> spawnedTargets() const {
        std::vector<GameObject*> out;
        for (GameObject* root : engine.roots())
            if (root->name == "HumanTemplate(Clone)" || (root != human && root->GetComponent<HealthManager>()))
                out.push_back(root);
        return out;
    }

    float health() const { return DamageGiver::instance->MaxHealth; }

    SavedKeys keys;
    Engine engine;
    GameObject *canvas = nullptr, *hudObject = nullptr, *timerObject = nullptr;
    GameObject *Pause, *PausePannel, *OutofTime_Panel, *Timerbar, *enemybar, *RevivePanel, *InsufficientPanel,
        *HealthBar, *ControlsTutorial, *Allpowerups, *Success_Store, *Fail_Store, *PlayerControl, *Map,
        *MissionPanel, *TutorialText, *fadeinOut, *infoPanel, *ibutton, *Rewards, *cam;
    TypewriterText* writer = nullptr;
    Slider* slider = nullptr;
    Image* barFill = nullptr;
    FollowCameraRig* rig = nullptr;
    Animator* flight = nullptr;
    Minimap* minimap = nullptr;
    UiManager* ui = nullptr;
    TimeController* timer = nullptr;
    std::vector<GameObject*> crocs;
    std::vector<DamageGiver*> combat;
    std::vector<Human_Controller1*> controllers;
    GameObject* human = nullptr;
    WaypointPath* route = nullptr;
    GameObject* fadeObject = nullptr;
    Image* fade = nullptr;
    GameObject* handlerObject = nullptr;
    ObjectiveHandler* handler = nullptr;

private:
    int targetCount_ = 0;
};

}  // namespace sj::test
