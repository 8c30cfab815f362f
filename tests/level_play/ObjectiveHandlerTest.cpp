// The level controller: level set-up, mission statement and tutorials, the start of the
// objectives, the fade that switches objectives, and kill accounting with its guard
// against stale reports.
#include <gtest/gtest.h>

#include "LevelPlayKit.h"
#include "platform/core/Random.h"
#include "platform/media/RenderSettings.h"

namespace sj::test {
namespace {

TEST(LevelSetUp, PlacesTheChosenAnimalPointsCameraAndMapAndPaintsItsSkin) {
    LevelScene s;
    Prefs::SetInt("Level", 1);
    Prefs::SetInt("Player", 1);
    Prefs::SetInt("Materials1", 2);
    s.build();
    auto* body = s.crocs[1]->AddComponent<SkinnedMeshRenderer>();
    body->setSharedMaterials({std::make_shared<Material>("skin"), std::make_shared<Material>("eyes")});
    std::vector<std::shared_ptr<Texture2D>> skins;
    for (int i = 0; i < 3; ++i) skins.push_back(std::make_shared<Texture2D>("skin" + std::to_string(i)));
    s.handler->Playertexture = {PlayerTextures{}, PlayerTextures{body, 0, skins}};
    LogLines log;
    s.frames(1);

    EXPECT_EQ(s.handler->currentLevel, 1);
    EXPECT_TRUE(s.handler->AllObjectives[1].Levelobj->activeSelf());
    EXPECT_FALSE(s.handler->AllObjectives[0].Levelobj->activeSelf());
    EXPECT_FALSE(s.crocs[0]->activeSelf());
    EXPECT_TRUE(s.crocs[1]->activeSelf());
    EXPECT_EQ(s.handler->Player.get(), s.crocs[1]);
    EXPECT_EQ(s.handler->PlayerSKM.get(), body);
    EXPECT_EQ(s.crocs[1]->transform().position(), Vector3(5, 0, 1));
    EXPECT_EQ(s.rig->target.get(), &s.crocs[1]->transform());
    EXPECT_EQ(s.minimap->player.get(), &s.crocs[1]->transform());
    EXPECT_EQ(body->materials()[0]->mainTexture, skins[2]);
    EXPECT_EQ(log.count("level1"), 1);
    // The mission statement types on its panel.
    EXPECT_TRUE(s.MissionPanel->activeSelf());
    s.frames(10);
    EXPECT_EQ(s.TutorialText->GetComponent<TypewriterText>()->message(), "Mission 1");
    EXPECT_FALSE(s.handler->Started);
}

TEST(LevelSetUp, ALevelOutsideTheTableBeginsNothing) {
    for (int level : {-1, 2, 20}) {
        LevelScene s;
        Prefs::SetInt("Level", level);
        s.build();
        for (GameObject* croc : s.crocs) croc->SetActive(false);
        s.frames(3);
        EXPECT_FALSE(s.handler->Player) << level;
        EXPECT_FALSE(s.MissionPanel->activeSelf()) << level;
        EXPECT_FALSE(s.handler->Started) << level;
    }
}

TEST(MissionStatement, ControlsTutorialShowsOnceARunInModeZeroLevelZero) {
    {
        LevelScene s;
        s.build();
        s.frames(1);
        s.handler->CloseAllTutorials();
        EXPECT_FALSE(s.MissionPanel->activeSelf());
        EXPECT_FALSE(s.fadeinOut->activeSelf());
        EXPECT_TRUE(s.ControlsTutorial->activeSelf());
        EXPECT_FALSE(s.handler->Started);
        s.handler->CloseControlTutorial();
        EXPECT_FALSE(s.ControlsTutorial->activeSelf());
        EXPECT_TRUE(s.handler->Started);
    }
    // The same level restarted in the same run: the level starts at once. The kit's
    // fresh scene clears the class-wide flag, so set it as the earlier run left it.
    LevelScene again;
    again.build();
    ObjectiveHandler::isC_Tutorialshown = true;
    again.frames(1);
    again.handler->CloseAllTutorials();
    EXPECT_FALSE(again.ControlsTutorial->activeSelf());
    EXPECT_TRUE(again.handler->Started);

    // Mode 1 never shows the controls, but level 0 still shows the hints.
    LevelScene mode1;
    Prefs::SetInt("Mode", 1);
    mode1.build();
    mode1.frames(1);
    mode1.handler->CloseAllTutorials();
    EXPECT_FALSE(mode1.ControlsTutorial->activeSelf());
    EXPECT_FALSE(ObjectiveHandler::isC_Tutorialshown);
    EXPECT_TRUE(mode1.handler->LeftIndicator->activeSelf());
}

TEST(MissionStatement, TimedRoutinesCloseThePanelThemselves) {
    LevelScene s;
    Prefs::SetInt("Level", 1);
    s.build();
    s.frames(1);
    s.handler->StartCoroutine("Tutorial1");
    s.run(7.4);
    EXPECT_TRUE(s.MissionPanel->activeSelf());
    s.run(0.2);
    EXPECT_FALSE(s.MissionPanel->activeSelf());
    EXPECT_TRUE(s.handler->Started);

    LevelScene c;
    c.build();
    c.frames(1);
    c.handler->StartCoroutine("ControlsTutorial");
    c.run(4.1);
    EXPECT_FALSE(c.MissionPanel->activeSelf());
    EXPECT_TRUE(c.ControlsTutorial->activeSelf());
    EXPECT_FALSE(c.handler->Started);
}

TEST(ObjectiveStart, SpawnsTargetsOnThePathWithRandomSpeedsAndShowsTheHud) {
    LevelScene s;
    s.build();
    Random::InitState(7);
    s.startPlaying();
    auto targets = s.spawnedTargets();
    ASSERT_EQ(targets.size(), 3u);
    std::vector<float> eating, speeds;
    for (size_t i = 0; i < targets.size(); ++i) {
        GameObject* t = targets[i];
        EXPECT_TRUE(t->activeSelf());
        EXPECT_TRUE(t->GetComponent<HealthManager>()->ItemOflevel);
        EXPECT_EQ(t->GetComponent<WaypointMover>()->path.get(), s.route);
        EXPECT_EQ(t->transform().position(), Vector3(static_cast<float>(i) * 2, 0, 5));
        eating.push_back(t->GetComponent<Animation>()->state("Eating")->speed);
        speeds.push_back(t->GetComponent<Animator>()->GetFloat("speed"));
    }
    for (float v : eating) EXPECT_TRUE(v >= 0.5f && v <= 1.3f) << v;
    for (float v : speeds) EXPECT_TRUE(v >= 0.5f && v <= 1.3f) << v;
    EXPECT_NE(eating[0], eating[1]);
    EXPECT_NE(eating[0], speeds[0]);  // separate draws
    EXPECT_EQ(s.handler->Enemies, 3);
    for (GameObject* shown : {s.Timerbar, s.HealthBar, s.enemybar, s.Pause, s.PlayerControl, s.Map,
                              s.Allpowerups, s.ibutton})
        EXPECT_TRUE(shown->activeSelf()) << shown->name;
    // A template copy that is not a target of the objective is not reported.
    EXPECT_FALSE(s.human->GetComponent<HealthManager>()->ItemOflevel);
}

TEST(ObjectiveStart, HintsOfLevelZeroLastTenSecondsOfPlayAndHoldWhilePaused) {
    LevelScene s;
    s.build();
    s.startPlaying();
    GameObject* hints[] = {s.handler->LeftIndicator, s.handler->RightIndicator, s.handler->Text};
    for (GameObject* h : hints) EXPECT_TRUE(h->activeSelf());
    s.run(5);
    Time::setTimeScale(0);
    s.run(20);
    for (GameObject* h : hints) EXPECT_TRUE(h->activeSelf());
    Time::setTimeScale(1);
    s.run(4.9);
    for (GameObject* h : hints) EXPECT_TRUE(h->activeSelf());
    s.run(0.2);
    for (GameObject* h : hints) EXPECT_FALSE(h->activeSelf());

    LevelScene other;
    Prefs::SetInt("Level", 1);
    other.build();
    other.startPlaying();
    EXPECT_FALSE(other.handler->LeftIndicator->activeSelf());
}

TEST(ObjectiveFade, CoversInOneSecondSwitchesAtTheTopAndClearsInTheNext) {
    LevelScene s;
    Prefs::SetInt("Level", 1);
    s.build();
    // Objective 0 holds a target flagged to switch off on the switch: it still ends on.
    s.handler->AllObjectives[1].All[0].AsociatedObjects[0].DisableOnNext = true;
    s.fadeObject->SetActive(true);
    s.startPlaying();
    s.run(0.5);
    EXPECT_NEAR(s.fade->color.a, 0.5f, 0.03f);
    EXPECT_TRUE(s.handler->fadeIn);
    s.run(0.6);
    EXPECT_FALSE(s.handler->fadeIn);
    EXPECT_TRUE(s.handler->fadeOut);
    EXPECT_GT(s.fade->color.a, 0.9f);
    EXPECT_EQ(s.ui->TotalKill->text, "3");
    EXPECT_EQ(s.ui->Kill->text, "3");
    EXPECT_TRUE(s.human->activeSelf());  // the first switch also switches on AObject itself
    s.run(0.9);
    EXPECT_TRUE(s.fadeObject->activeSelf());
    s.run(0.2);
    EXPECT_FALSE(s.handler->fading);
    EXPECT_FALSE(s.fadeObject->activeSelf());
    EXPECT_LE(s.fade->color.a, 0.0f);

    // While paused the fade does not move.
    s.handler->EnemyKilled();
    s.handler->EnemyKilled();
    s.handler->EnemyKilled();
    EXPECT_TRUE(s.fadeObject->activeSelf());
    Time::setTimeScale(0);
    float alpha = s.fade->color.a;
    s.run(3);
    EXPECT_EQ(s.fade->color.a, alpha);
    Time::setTimeScale(1);
    s.run(1.1);
    // The second objective's objects are on and its counter armed.
    EXPECT_EQ(s.handler->Progress, 1);
    EXPECT_TRUE(s.handler->AllObjectives[1].All[1].AsociatedObjects[0].AObject->activeSelf());
    EXPECT_EQ(s.handler->Enemies, 1);
    EXPECT_EQ(s.ui->TotalKill->text, "1");
}

TEST(KillAccounting, OneObjectiveOfThreeCountsDownAndWinsOnceAFourthIsIgnored) {
    LevelScene s;
    s.build();
    s.startPlaying();
    s.run(2.5);
    LogLines log;
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        s.handler->EnemyKilled();
        shown.push_back(s.ui->Kill->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"2", "1", "0", "0"}));
    EXPECT_EQ(s.handler->Enemies, 0);
    EXPECT_EQ(log.count("enemy3"), 1);
    EXPECT_EQ(log.count("enemyyyyyy0"), 1);
    EXPECT_EQ(log.count("Level Complete", true), 1);
    EXPECT_EQ(log.count("enemy0"), 0);  // the fourth report changed nothing
    // SuccessPannel ran once: one delayed success panel.
    EXPECT_FALSE(s.Timerbar->activeSelf());
    s.run(7.1);
    EXPECT_TRUE(s.Success_Store->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
}

// The rule for stale reports: a report counts only while the current objective still
// needs kills and no objective switch is waiting to arm the next counter. A level whose
// second objective needs fewer kills (2) than the level has objectives (3) is still won.
TEST(KillAccounting, EveryObjectiveOfALevelCompletesWhateverItsSize) {
    LevelScene s;
    Prefs::SetInt("Level", 1);
    s.build();
    Level& level = s.handler->AllObjectives[1];
    level.All = {s.killObjective(3, true), s.killObjective(2, false), s.killObjective(1, false)};
    s.startPlaying();
    s.run(2.5);
    LogLines log;
    for (int i = 0; i < 3; ++i) s.handler->EnemyKilled();
    EXPECT_EQ(s.handler->Progress, 1);
    // Late reports while the screen fades to the next objective count for nothing.
    s.handler->EnemyKilled();
    s.run(0.5);
    s.handler->EnemyKilled();
    s.run(0.6);
    EXPECT_EQ(s.handler->Enemies, 2);
    EXPECT_EQ(s.ui->Kill->text, "2");
    s.handler->EnemyKilled();
    s.handler->EnemyKilled();
    EXPECT_EQ(s.handler->Progress, 2);
    s.run(2.5);
    EXPECT_EQ(s.handler->Enemies, 1);
    s.handler->EnemyKilled();
    EXPECT_EQ(log.count("Level Complete", true), 1);
    s.handler->EnemyKilled();
    EXPECT_EQ(s.handler->Progress, 3);
    EXPECT_EQ(s.handler->Enemies, 0);
}

TEST(KillAccounting, AProgressedSwitchIgnoresKillsUntilTheNextObjectiveIsArmed) {
    LevelScene s;
    Prefs::SetInt("Level", 1);
    s.build();
    s.startPlaying();
    s.run(2.5);
    s.handler->EnemyKilled();  // 2 of 3 left
    LogLines log;
    s.handler->Progressed();
    EXPECT_EQ(log.count("prog1"), 1);
    // The player is put back at the spawn point and the mission typed again.
    EXPECT_EQ(s.crocs[0]->transform().position(), Vector3(5, 0, 1));
    EXPECT_TRUE(s.MissionPanel->activeSelf());
    s.handler->EnemyKilled();
    s.handler->EnemyKilled();
    EXPECT_EQ(s.handler->Progress, 1);  // not skipped past the next objective
    s.run(1.1);
    EXPECT_EQ(s.handler->Enemies, 1);
    s.handler->EnemyKilled();
    EXPECT_EQ(log.count("Level Complete", true), 1);

    // Progressed on the last objective wins the level.
    LevelScene last;
    last.build();
    last.startPlaying();
    LogLines log2;
    last.handler->Progressed();
    EXPECT_EQ(log2.count("proggg1"), 1);
    EXPECT_FALSE(last.Timerbar->activeSelf());
}

// Play shows the first cover at once, with the real counts on the HUD from that frame.
TEST(ObjectiveFade, TheFirstCoverIsShownAndTheCountsAreRealFromTheStart) {
    LevelScene s;
    s.build();
    s.ui->Kill->text = "0";
    s.ui->TotalKill->text = "0";
    s.startPlaying();
    EXPECT_TRUE(s.fadeObject->activeSelf());
    EXPECT_EQ(s.ui->Kill->text, "3");
    EXPECT_EQ(s.ui->TotalKill->text, "3");
    s.run(0.5);
    EXPECT_TRUE(s.fadeObject->activeInHierarchy());
    EXPECT_NEAR(s.fade->color.a, 0.5f, 0.05f);
}

// A kill at any moment of a cover is counted once or, when it can only belong to the
// objective just finished, not at all; none is lost. The first objective is armed from
// Play on; a later one from the top of its cover, when its targets appear.
TEST(KillAccounting, AKillAtAnyPhaseOfTheFirstCoverIsKept) {
    // Frames after Play: covering, the frames around the top (the switch), clearing, play.
    for (int at : {0, 1, 25, 49, 50, 51, 52, 75, 100, 101, 125}) {
        LevelScene s;
        Prefs::SetInt("Level", 1);
        s.build();
        s.startPlaying();
        s.frames(at);
        s.handler->EnemyKilled();
        s.run(2.6);
        EXPECT_EQ(s.handler->Enemies, 2) << "kill " << at << " frames after Play";
        EXPECT_EQ(s.ui->Kill->text, "2") << at;
        EXPECT_EQ(s.ui->TotalKill->text, "3") << at;
    }
}

TEST(KillAccounting, AKillAtAnyPhaseOfALaterCoverCountsOnlyOnceTheNextObjectiveIsOn) {
    for (int at : {0, 1, 25, 49, 50, 51, 52, 75, 100, 125}) {
        LevelScene s;
        Prefs::SetInt("Level", 1);
        s.build();
        s.startPlaying();
        s.run(2.5);
        for (int i = 0; i < 3; ++i) s.handler->EnemyKilled();
        ASSERT_EQ(s.handler->Progress, 1);
        s.frames(at);
        GameObject* next = s.handler->AllObjectives[1].All[1].AsociatedObjects[0].AObject.get();
        const bool nextIsOn = next->activeSelf();
        LogLines log;
        s.handler->EnemyKilled();
        s.run(2.6);
        // Before the top the report is a stale one of the finished objective (none of the
        // next objective's targets is on yet); from the top on it wins the level.
        EXPECT_EQ(log.count("Level Complete", true), nextIsOn ? 1 : 0) << at;
        EXPECT_EQ(s.handler->Enemies, nextIsOn ? 0 : 1) << at;
    }
}

TEST(KillAccounting, ReportsBeforeTheObjectivesStartAreIgnored) {
    LevelScene s;
    s.build();
    s.frames(1);
    s.handler->EnemyKilled();
    EXPECT_EQ(s.handler->Enemies, 0);
    EXPECT_EQ(s.handler->Progress, 0);
}

TEST(Sky, SkyboxOnSwapsTheScenesSky) {
    LevelScene s;
    s.build();
    auto night = std::make_shared<Material>("night");
    s.handler->otherskybox = {std::make_shared<Material>("day"), night};
    LogLines log;
    s.handler->skyboxOn(1);
    EXPECT_EQ(RenderSettings::skybox, night);
    EXPECT_EQ(log.count("sky1"), 1);
    RenderSettings::skybox = nullptr;
}

// Once their objects are gone the class-wide references read as none and the scripts
// that use them skip the step.
TEST(ClassWideReferences, ReadAsNoneOnceTheSceneIsGone) {
    LevelScene s;
    s.build();
    s.startPlaying();
    EXPECT_EQ(ObjectiveHandler::instance.get(), s.handler);
    EXPECT_EQ(UiManager::instance.get(), s.ui);
    EXPECT_EQ(TimeController::Instance.get(), s.timer);
    s.engine.unloadScene();
    EXPECT_FALSE(ObjectiveHandler::instance);
    EXPECT_FALSE(UiManager::instance);
    EXPECT_FALSE(TimeController::Instance);
    EXPECT_FALSE(DamageGiver::instance);
    EXPECT_FALSE(Human_Controller1::instance);

    // A lone level timer and finish volume without HUD or level controller.
    GameObject* bar = s.engine.createObject("Timerbar");
    auto* lone = bar->AddComponent<TimeController>();
    lone->timeToCompleteLevels = {1};
    s.run(1.5);
    EXPECT_TRUE(TimeController::isTimeOver);
    GameObject* victim = s.engine.createObject("Victim");
    victim->tag = "Human";
    auto* health = victim->AddComponent<HealthManager>();
    health->MaximumHealth = 10;
    health->ItemOflevel = true;
    s.frames(1);
    health->AplyDamage(20);
    s.run(1);
}

}  // namespace
}  // namespace sj::test
