// The shipped gameplay scene of mode 0, played on the real components: the road of one
// bite from the stick to the success panel in level 0, the objective switches of the
// levels with a finish volume and with animals, death and revive, the HUD's controls.
#include <gtest/gtest.h>

#include "GameplaySceneKit.h"
#include "level_play/TriggerEvents.h"
#include "platform/media/Animator.h"
#include "platform/physics/Rigidbody.h"

namespace sj::test {
namespace {

// The steering a player uses in level 0: turn right towards the shore path the walkers
// come down, walk over, turn back up the shore and walk into them.
void steerIntoTheWalkers(GameplayScene& g) {
    g.stick(1, 0);
    g.run(0.3);
    g.stick(0, 0.5f);
    g.run(3);
    g.stick(-1, 0);
    g.run(0.3);
    g.stick(0, 0.5f);
}

void closeTheMissionStatement(GameplayScene& g) {
    g.run(6);
    g.tap("Canvas/MissionPanel/OkButton");
}

Vector3 flat(const Vector3& v) { return {v.x, 0, v.z}; }

TEST(Mode0Scene, LevelZeroFromTheMissionStatementToTheSuccessPanel) {
    GameplayScene g;
    Prefs::SetInt("TotalEarning", 40);
    g.load();
    LogLines log;
    g.frames(2);
    EXPECT_EQ(g.engine.time().targetFrameRate(), 30);
    // Set-up: the crocodile at its spawn point, the mission typed, the HUD still hidden.
    GameObject* croc = g.player();
    ASSERT_NE(croc, nullptr);
    EXPECT_EQ(croc->name, "Crocodile");
    EXPECT_FALSE(g.shown("Players/Crocodile2"));
    EXPECT_TRUE(g.shown("Canvas/MissionPanel"));
    EXPECT_FALSE(g.shown("Canvas/PlayerControl"));
    EXPECT_FALSE(g.shown("Canvas/LevelTimer/Timerbar"));
    g.run(6);
    EXPECT_EQ(g.text("Canvas/MissionPanel/TutorialText"), ObjectiveHandler::instance->AllObjectives[0].MissionStatement);

    // Closing the mission statement shows the controls once; closing those starts the level.
    g.tap("Canvas/MissionPanel/OkButton");
    EXPECT_FALSE(g.shown("Canvas/MissionPanel"));
    EXPECT_FALSE(g.shown("Canvas/FadeInOut"));
    EXPECT_TRUE(g.shown("Canvas/ControlsTutorial"));
    EXPECT_TRUE(g.people().empty());
    g.tap("Canvas/ControlsTutorial/GotItButton");
    EXPECT_FALSE(g.shown("Canvas/ControlsTutorial"));
    for (const char* hud : {"Canvas/PlayerControl", "Canvas/LevelTimer/Timerbar", "Canvas/EnemyBar", "Canvas/HealthBar",
                            "Canvas/Map", "Canvas/PauseButton", "Canvas/PowerUps", "Canvas/LeftIndicator"})
        EXPECT_TRUE(g.shown(hud)) << hud;
    auto walkers = g.people();
    ASSERT_EQ(walkers.size(), 3u);
    for (GameObject* w : walkers) EXPECT_TRUE(w->GetComponent<HealthManager>()->ItemOflevel);
    g.run(1.2);  // the fade makes the objective current
    EXPECT_EQ(g.text("Canvas/EnemyBar/Kill"), "3");
    EXPECT_EQ(g.text("Canvas/EnemyBar/TotalKill"), "3");

    // The first bite.
    steerIntoTheWalkers(g);
    ASSERT_TRUE(g.runUntil([&] { return g.text("Canvas/EnemyBar/Kill") == "2"; }, 15));
    auto* controller = croc->GetComponent<Human_Controller1>();
    Transform* jaws = croc->transform().Find("HumanEatPoint");
    Transform* mouth = croc->transform().Find("BloodPoint");
    ASSERT_TRUE(jaws && mouth);
    ASSERT_EQ(jaws->childCount(), 1);
    ASSERT_EQ(mouth->childCount(), 1);
    Ref<GameObject> carried = &jaws->GetChild(0)->gameObject();
    Ref<GameObject> blood = &mouth->GetChild(0)->gameObject();
    EXPECT_EQ(g.people().size(), 2u);  // the victim is hidden at once
    EXPECT_TRUE(controller->stopwalk);
    EXPECT_EQ(log.count("Damage :20"), 1);
    // The eating pause holds the crocodile for the victim's DestroyTime, stick or not.
    Vector3 heldAt = flat(croc->transform().position());
    g.run(2.8);
    EXPECT_LT((flat(croc->transform().position()) - heldAt).magnitude(), 0.05f);
    EXPECT_TRUE(controller->stopwalk);
    g.run(0.4);
    EXPECT_FALSE(controller->stopwalk);
    // The carried body and the blood vanish 3.5 s after the bite.
    EXPECT_TRUE(carried);
    EXPECT_TRUE(blood);
    g.run(0.4);
    EXPECT_FALSE(carried);
    EXPECT_FALSE(blood);

    // The other two, then the success flight and, 7 s after the last kill, the panel.
    ASSERT_TRUE(g.runUntil([&] { return g.text("Canvas/EnemyBar/Kill") == "0"; }, 20));
    EXPECT_EQ(log.count("Level Complete", true), 1);
    // The bonus example: 37.8 s left at the panel and health 212.5 pay 37 + 212 + 300.
    TimeController::Instance->timeToCompleteLevel = 37.8f + 7.0f;
    DamageGiver::instance->MaxHealth = 212.5f;
    EXPECT_FALSE(g.shown("Canvas/PlayerControl"));
    EXPECT_FALSE(g.shown("Canvas/LevelTimer/Timerbar"));
    auto* flight = g.find("CameraRig")->GetComponent<Animator>();
    EXPECT_TRUE(flight->enabled());
    EXPECT_TRUE(flight->GetBool("cinamatic"));
    g.run(6.9);
    EXPECT_FALSE(g.shown("Canvas/SuccessPanel"));
    EXPECT_EQ(Prefs::GetInt("UnlockedLevel0"), 0);
    g.run(0.2);
    EXPECT_TRUE(g.shown("Canvas/SuccessPanel"));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(Prefs::GetInt("UnlockedLevel0"), 1);
    EXPECT_TRUE(g.shown("Canvas/SuccessPanel/Rewards"));
    EXPECT_EQ(g.text("Canvas/SuccessPanel/Rewards/TimeBonus"), "37");
    EXPECT_EQ(g.text("Canvas/SuccessPanel/Rewards/HealthBonus"), "212");
    EXPECT_EQ(g.text("Canvas/SuccessPanel/Rewards/KillBonus"), "3 x 100");
    EXPECT_EQ(g.text("Canvas/SuccessPanel/Rewards/TotalBonus"), "549");
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 40 + 549);

    // Replaying: the scene comes back with fresh class-wide references, and in the same
    // run the controls tutorial is not shown again.
    ObjectiveHandler* before = ObjectiveHandler::instance.get();
    g.tap("Canvas/SuccessPanel/RestartButton");
    g.frames(2);
    EXPECT_EQ(Time::timeScale(), 1);
    ASSERT_TRUE(ObjectiveHandler::instance);
    EXPECT_NE(ObjectiveHandler::instance.get(), before);
    closeTheMissionStatement(g);
    EXPECT_FALSE(g.shown("Canvas/ControlsTutorial"));
    EXPECT_TRUE(ObjectiveHandler::instance->Started);
}

// Kills the current objective's people through their own health, as bites do.
void killThePeople(GameplayScene& g) {
    for (GameObject* person : g.people()) person->GetComponent<HealthManager>()->AplyDamage(100);
}

TEST(Mode0Scene, LevelOneFadesFromThePeopleToTheFinishAtTheHut) {
    GameplayScene g;
    Prefs::SetInt("Level", 1);
    Prefs::SetInt("UnlockedLevel0", 1);
    // The second animal, in its third skin.
    Prefs::SetInt("Player", 1);
    Prefs::SetInt("Materials1", 2);
    g.load();
    g.frames(1);
    ASSERT_EQ(g.player(), g.find("Players/Crocodile2"));
    EXPECT_FALSE(g.shown("Players/Crocodile"));
    auto* skin = g.player()->GetComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(skin->materials()[0]->mainTexture->name, "textures/croc_albino");
    Vector3 spawn = g.find("SpawnPoints/Spawn1")->transform().position();
    EXPECT_LT((flat(g.player()->transform().position()) - flat(spawn)).magnitude(), 0.01f);
    closeTheMissionStatement(g);
    EXPECT_FALSE(g.shown("Canvas/ControlsTutorial"));  // not level 0
    EXPECT_FALSE(g.shown("Canvas/LeftIndicator"));
    ASSERT_EQ(g.people().size(), 4u);
    g.run(2.5);
    EXPECT_FALSE(g.shown("Levels/Level1/FinishVolume"));
    killThePeople(g);
    EXPECT_EQ(g.text("Canvas/EnemyBar/Kill"), "0");
    EXPECT_TRUE(g.shown("Canvas/Fade"));
    g.run(1.1);
    // Under the cover the finish became the objective.
    EXPECT_TRUE(g.shown("Levels/Level1/FinishVolume"));
    EXPECT_EQ(g.text("Canvas/EnemyBar/Kill"), "1");
    EXPECT_EQ(g.text("Canvas/EnemyBar/TotalKill"), "1");
    g.run(1.2);
    EXPECT_FALSE(g.shown("Canvas/Fade"));
    EXPECT_TRUE(g.shown("Canvas/PlayerControl"));

    // Walk into the finish.
    GameObject* croc = g.player();
    croc->GetComponent<Rigidbody>()->setPosition({0, 0.05f, 44});
    croc->transform().setRotation(Quaternion::Euler(0, 0, 0));
    g.stick(0, 1);  // the second animal walks at 1.5 a second
    ASSERT_TRUE(g.runUntil([&] { return g.shown("Levels/Level1/FinishVolume/Confetti0"); }, 8));
    EXPECT_EQ(g.find("Levels/Level1/FinishVolume")->GetComponent<TriggerEvents>()->Player.get(), croc);
    g.run(7.2);
    EXPECT_TRUE(g.shown("Canvas/SuccessPanel"));
    EXPECT_EQ(Prefs::GetInt("UnlockedLevel0"), 2);
}

TEST(Mode0Scene, LevelTwoSendsTheDeerAfterThePeopleAndEachTakesTwoBites) {
    GameplayScene g;
    Prefs::SetInt("Level", 2);
    Prefs::SetInt("UnlockedLevel0", 2);
    g.load();
    EXPECT_FALSE(g.shown("Levels/Level2/Deer0"));
    closeTheMissionStatement(g);
    ASSERT_EQ(g.people().size(), 3u);
    g.run(2.5);
    killThePeople(g);
    g.run(2.5);
    EXPECT_EQ(g.text("Canvas/EnemyBar/Kill"), "2");
    std::vector<GameObject*> deer = {g.find("Levels/Level2/Deer0"), g.find("Levels/Level2/Deer1")};
    for (GameObject* d : deer) {
        EXPECT_TRUE(d->activeInHierarchy());
        EXPECT_TRUE(d->CompareTag("Animal"));
        EXPECT_TRUE(d->GetComponent<PathMover>()->isMoving());
    }
    for (GameObject* d : deer) {
        d->GetComponent<HealthManager>()->AplyDamage(DamageGiver::instance->Damage);
        EXPECT_TRUE(d->GetComponent<HealthManager>()->IsAlive);
        d->GetComponent<HealthManager>()->AplyDamage(DamageGiver::instance->Damage);
    }
    EXPECT_EQ(g.text("Canvas/EnemyBar/Kill"), "0");
    g.run(7.2);
    EXPECT_TRUE(g.shown("Canvas/SuccessPanel"));
    // The highest open level won: the next one opens.
    EXPECT_EQ(Prefs::GetInt("UnlockedLevel0"), 3);
}

TEST(Mode0Scene, DeathOffersTheReviveAndTheCountdownEndsInFailure) {
    GameplayScene g;
    Prefs::SetInt("TotalEarning", 100);
    Prefs::SetInt("Level", 1);
    g.load();
    closeTheMissionStatement(g);
    g.run(1);
    DamageGiver::instance->TakeDamage(100);
    EXPECT_TRUE(g.shown("Canvas/RevivePanel"));
    g.run(1);
    EXPECT_EQ(g.text("Canvas/RevivePanel/ReviveText"), "7");  // the scene's first offer: 8 s
    EXPECT_EQ(g.find("Canvas/HealthBar/HealthSlider/Fill")->GetComponent<Image>()->color, (Color{1, 0, 0, 1}));
    g.tap("Canvas/RevivePanel/ReviveButton");
    EXPECT_FALSE(g.shown("Canvas/RevivePanel"));
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 0);
    EXPECT_EQ(DamageGiver::instance->MaxHealth, 300);
    EXPECT_FALSE(Human_Controller1::instance->isDead);
    g.frames(1);
    EXPECT_EQ(g.find("Canvas/HealthBar/HealthSlider/Fill")->GetComponent<Image>()->color, (Color{0, 1, 0, 1}));
    // The next death with no coins left: the offer cannot be paid and runs out in 5 s.
    DamageGiver::instance->TakeDamage(300);
    g.tap("Canvas/RevivePanel/ReviveButton");
    EXPECT_TRUE(g.shown("Canvas/InsufficientPanel"));
    g.run(4.7);
    EXPECT_FALSE(g.shown("Canvas/FailPanel"));
    g.run(0.4);
    EXPECT_TRUE(g.shown("Canvas/FailPanel"));
    EXPECT_EQ(Time::timeScale(), 0);
    g.tap("Canvas/FailPanel/HomeButton");
    g.frames(1);
    EXPECT_EQ(g.engine.scenes().activeScene().name, "Pl_mainmenu");
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST(Mode0Scene, HudControlsPauseInformAndLeave) {
    GameplayScene g;
    Prefs::SetInt("Level", 2);
    g.load();
    closeTheMissionStatement(g);
    g.tap("Canvas/PauseButton");
    EXPECT_TRUE(g.shown("Canvas/PausePanel"));
    EXPECT_EQ(Time::timeScale(), 0);
    std::string frozen = g.text("Canvas/LevelTimer/Timerbar/TimeText");
    g.run(3);
    EXPECT_EQ(g.text("Canvas/LevelTimer/Timerbar/TimeText"), frozen);
    g.tap("Canvas/PausePanel/ResumeButton");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(g.shown("Canvas/PausePanel"));
    g.tap("Canvas/InfoButton");
    EXPECT_TRUE(g.shown("Canvas/InfoPanel"));
    EXPECT_EQ(g.text("Canvas/InfoPanel/MissionInfo"), ObjectiveHandler::instance->AllObjectives[2].MissionStatement);
    g.tap("Canvas/InfoPanel/CloseButton");
    EXPECT_EQ(Time::timeScale(), 1);
    // Time runs out: one panel, the game stops, and trying again reloads the level.
    TimeController::Instance->timeToCompleteLevel = 0.5f;
    g.run(1);
    EXPECT_TRUE(g.shown("Canvas/OutOfTimePanel"));
    EXPECT_EQ(Time::timeScale(), 0);
    g.tap("Canvas/OutOfTimePanel/RestartButton");
    g.frames(1);
    EXPECT_EQ(g.engine.scenes().activeScene().name, "Mode0Gameplay");
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FALSE(g.shown("Canvas/OutOfTimePanel"));
}

}  // namespace
}  // namespace sj::test
