// The levels of the shipped gameplay scene whose animals fight back, played through the
// stick and the on-screen buttons: the fight, the power-ups in play, defeat and revive.
#include <gtest/gtest.h>

#include "GameplaySceneKit.h"
#include "creature/AnimalController_Quarv.h"
#include "creature/EnemyAttackAI.h"
#include "platform/media/Animator.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"

namespace sj::test {
namespace {

void startLevel(GameplayScene& g, int level) {
    Prefs::SetInt("Level", level);
    Prefs::SetInt("UnlockedLevel0", level);
    g.load();
    g.run(6);
    g.tap("Canvas/MissionPanel/OkButton");
    g.run(0.5);
}

// Level 3 opens with two walkers; once they are eaten the big cat comes out up the beach.
// Returns it, with the crocodile placed `distance` short of it, facing it.
GameObject* meetTheBigCat(GameplayScene& g, float distance) {
    EXPECT_EQ(g.text("Canvas/EnemyBar/Kill"), "2");
    EXPECT_FALSE(g.shown("Levels/Level3/Cat0")) << "the cat waits for the walkers";
    EXPECT_EQ(g.people().size(), 2u);
    for (GameObject* person : g.people()) person->GetComponent<HealthManager>()->AplyDamage(100);
    EXPECT_TRUE(g.runUntil([&] { return g.shown("Levels/Level3/Cat0"); }, 4)) << "the cat never came out";
    GameObject* cat = g.find("Levels/Level3/Cat0");
    if (!cat) return nullptr;
    EXPECT_TRUE(cat->CompareTag("AnimalAI"));
    const Vector3 at = cat->transform().position();
    g.player()->GetComponent<Rigidbody>()->setPosition({at.x, 0.05f, at.z - distance});
    g.frames(1);
    return cat;
}

// Level 3: after the walkers, the big cat runs at the crocodile, strikes it, is bitten
// down, gives up and is eaten; the level is won and the next one opens.
TEST(FightingLevels, TheBigCatFightsIsBeatenEatenAndTheLevelWon) {
    GameplayScene g;
    startLevel(g, 3);
    GameObject* cat = meetTheBigCat(g, 14);
    ASSERT_NE(cat, nullptr);
    auto* enemy = cat->GetComponent<EnemyAttackAI>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(g.text("Canvas/EnemyBar/Kill"), "1");
    const float catStart = cat->transform().position().z;

    g.stick(0, 0.5f);  // walk straight at it, then stand and fight
    ASSERT_TRUE(g.runUntil([&] { return enemy->isAttacking; }, 6)) << "the cat never attacked";
    ASSERT_TRUE(g.runUntil([&] { return Human_Controller1::instance->AttackbeforeEat; }, 3)) << "never touched";
    g.stick(0, 0);
    EXPECT_LT(cat->transform().position().z, catStart - 1) << "it ran at the crocodile";
    ASSERT_TRUE(g.runUntil([&] { return cat->CompareTag("Animal"); }, 8)) << "never beaten";
    EXPECT_LT(DamageGiver::instance->MaxHealth, 100) << "the cat hit back";
    EXPECT_GT(DamageGiver::instance->MaxHealth, 0);
    EXPECT_FALSE(g.shown("Levels/Level3/Cat0/HealthCanvas")) << "its bar goes with its fight";
    ASSERT_TRUE(g.runUntil([&] { return g.text("Canvas/EnemyBar/Kill") == "0"; }, 4)) << "never eaten";
    EXPECT_FALSE(cat->activeSelf());
    g.run(7.5);
    EXPECT_TRUE(g.shown("Canvas/SuccessPanel"));
    EXPECT_EQ(Prefs::GetInt("UnlockedLevel0"), 4);
}

// Standing in the cat's reach without biting back: the crocodile dies, the revive offer
// shows, and the failure panel that follows its countdown offers the next level too.
TEST(FightingLevels, TheCatKillsAPassiveCrocodileAndTheFailurePanelOffersTheNextLevel) {
    GameplayScene g;
    startLevel(g, 3);
    GameObject* cat = meetTheBigCat(g, 14);
    ASSERT_NE(cat, nullptr);
    // The crocodile walks into sight and stays, but does not fight: its bite does nothing.
    DamageGiver::instance->Damage = 0;
    auto* enemy = cat->GetComponent<EnemyAttackAI>();
    g.stick(0, 0.5f);
    ASSERT_TRUE(g.runUntil([&] { return enemy->isAttacking; }, 6));
    g.stick(0, 0);
    ASSERT_TRUE(g.runUntil([&] { return g.shown("Canvas/RevivePanel"); }, 20)) << "the cat never killed it";
    EXPECT_LE(DamageGiver::instance->MaxHealth, 0);
    EXPECT_TRUE(Human_Controller1::instance->isDead);
    EXPECT_TRUE(cat->CompareTag("AnimalAI"));
    g.run(9);
    ASSERT_TRUE(g.shown("Canvas/FailPanel"));
    g.tap("Canvas/FailPanel/NextButton");
    g.frames(1);
    EXPECT_EQ(g.engine.scenes().activeScene().name, "LevelSelection");
    EXPECT_EQ(Time::timeScale(), 1);
}

// The power-up buttons in play: invisibility makes the cat lose the crocodile, the other
// buttons are locked meanwhile, and the power attack's sphere costs the cat 30.
TEST(FightingLevels, PowerUpButtonsWorkInPlay) {
    GameplayScene g;
    startLevel(g, 3);
    // Out of the cat's sight (16 round it), as a player stands when choosing a power-up.
    GameObject* cat = meetTheBigCat(g, 20);
    ASSERT_NE(cat, nullptr);
    auto* enemy = cat->GetComponent<EnemyAttackAI>();
    auto locked = [&](const char* b) { return !g.find(std::string("Canvas/PowerUps/") + b)->GetComponent<Button>()->interactable; };

    g.tap("Canvas/PowerUps/Invisible");
    EXPECT_TRUE(ObjectiveHandler::instance->isInvisible);
    EXPECT_EQ(g.player()->tag, "Untagged");
    EXPECT_TRUE(g.shown("Canvas/PowerUpTimer"));
    EXPECT_EQ(g.text("Canvas/PowerUpTimer"), "10");
    EXPECT_TRUE(locked("SpeedUp") && locked("BoostAttack") && locked("PowerAttack"));
    g.tap("Canvas/PowerUps/SpeedUp");  // locked: nothing starts
    EXPECT_FALSE(ObjectiveHandler::instance->isSpeedupActive);
    const Vector3 catAt = cat->transform().position();
    g.run(3);
    EXPECT_EQ(enemy->_target.get(), nullptr);
    EXPECT_LT(Vector3::Distance(cat->transform().position(), catAt), 0.3f) << "it cannot see the crocodile";
    g.run(7.5);
    EXPECT_FALSE(ObjectiveHandler::instance->isInvisible);
    EXPECT_EQ(g.player()->tag, "Player");
    EXPECT_FALSE(locked("SpeedUp"));
    EXPECT_TRUE(locked("Invisible")) << "recharging";

    // The power attack: walk at the cat; entering its zone with the sphere on costs it 30.
    g.tap("Canvas/PowerUps/PowerAttack");
    EXPECT_TRUE(ObjectiveHandler::instance->isPowerAttack);
    EXPECT_FALSE(g.shown("Canvas/PowerUpTimer"));
    g.stick(0, 1);
    ASSERT_TRUE(g.runUntil([&] { return enemy->Health <= 70; }, 3)) << "the smash never landed";
    g.run(3);
    EXPECT_FALSE(ObjectiveHandler::instance->isPowerAttack);
}

}  // namespace
}  // namespace sj::test

namespace sj::test {
namespace {

// The second player animal is steered by the second controller: its own turn pad and run
// button show with it, the run button doubles its walk, and the turn pad turns it.
TEST(SecondPlayerAnimal, RunsOnItsRunButtonAndTurnsOnItsTurnPad) {
    GameplayScene g;
    Prefs::SetInt("Player", 1);
    startLevel(g, 3);
    GameObject* croc = g.player();
    ASSERT_EQ(croc, g.find("Players/Crocodile2"));
    auto* second = croc->GetComponent<AnimalController_Quarv>();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(g.shown("Players/Crocodile2/Controls/RunButton"));
    EXPECT_FALSE(g.shown("Players/Crocodile"));

    const float z0 = croc->transform().position().z;
    g.stick(0, 1);
    g.run(1);
    const float walked = croc->transform().position().z - z0;
    EXPECT_NEAR(walked, 1.5f, 0.1f);
    g.tap("Players/Crocodile2/Controls/RunButton");
    EXPECT_TRUE(second->isRun);
    const float z1 = croc->transform().position().z;
    g.run(1);
    EXPECT_NEAR(croc->transform().position().z - z1, 3.5f, 0.15f);
    g.input.clearAxisOverrides();

    // The turn pad held fully right: the animal turns right, 100 degrees a second.
    g.input.feedJoystickAxis(JoystickChannel::Secondary, "Horizontal", &g, 1);
    g.run(0.9);
    g.input.releaseJoystickAxes(&g);
    const Vector3 f = croc->transform().forward();
    EXPECT_NEAR(std::atan2(f.x, f.z) * 57.29578f, 90, 2);
}

}  // namespace
}  // namespace sj::test

namespace sj::test {
namespace {

// Level 2: the grazing deer wanders into the prey trigger by the lagoon, and the lurking
// crocodile there starts its lunge.
TEST(PreyTriggerLevel, TheGrazingDeerSpringsTheLurkingCrocodile) {
    GameplayScene g;
    LogLines log;
    Prefs::SetInt("Level", 2);
    Prefs::SetInt("UnlockedLevel0", 2);
    g.load();
    auto* lunge = g.find("Levels/Level2/LurkingCroc")->GetComponent<Animator>();
    ASSERT_NE(lunge, nullptr);
    g.run(1);
    EXPECT_FALSE(lunge->enabled());
    EXPECT_TRUE(g.runUntil([&] { return lunge->enabled(); }, 25)) << "the deer never reached the trigger";
    EXPECT_EQ(log.count("shhothen"), 1);
    g.frames(1);
    EXPECT_EQ(lunge->currentState(), "lunge");
}

}  // namespace
}  // namespace sj::test

namespace sj::test {
namespace {

// Level 4: three people, then a boar and a big cat waiting up the beach; beaten and
// eaten, they win the level, which opens the next.
TEST(FightingLevels, LevelFourSendsABoarAndABigCatAfterThePeople) {
    GameplayScene g;
    startLevel(g, 4);
    EXPECT_FALSE(g.shown("Levels/Level4/Boar0"));
    ASSERT_EQ(g.people().size(), 3u);
    g.run(2);
    for (GameObject* person : g.people()) person->GetComponent<HealthManager>()->AplyDamage(100);
    g.run(2.5);
    EXPECT_EQ(g.text("Canvas/EnemyBar/Kill"), "2");
    for (const char* path : {"Levels/Level4/Boar0", "Levels/Level4/Cat0"}) {
        GameObject* fighter = g.find(path);
        EXPECT_TRUE(fighter->activeInHierarchy()) << path;
        EXPECT_TRUE(fighter->CompareTag("AnimalAI")) << path;
        EXPECT_NEAR(fighter->GetComponent<EnemyAttackAI>()->healthbar->fillAmount(), 1, 1e-6f) << path;
    }
    // They wait up the beach; the crocodile walking up comes into the boar's sight.
    const Vector3 boarAt = g.find("Levels/Level4/Boar0")->transform().position();
    g.player()->GetComponent<Rigidbody>()->setPosition({6, 0.05f, 26});
    g.run(2);
    EXPECT_GT(Vector3::Distance(g.find("Levels/Level4/Boar0")->transform().position(), boarAt), 2) << "the boar came";
    for (const char* path : {"Levels/Level4/Boar0", "Levels/Level4/Cat0"}) {
        GameObject* fighter = g.find(path);
        fighter->GetComponent<EnemyAttackAI>()->MyDamage(100);
        EXPECT_TRUE(fighter->CompareTag("Animal")) << path;
        fighter->GetComponent<HealthManager>()->AplyDamage(DamageGiver::instance->Damage);
    }
    EXPECT_EQ(g.text("Canvas/EnemyBar/Kill"), "0");
    g.run(7.5);
    EXPECT_TRUE(g.shown("Canvas/SuccessPanel"));
    EXPECT_EQ(Prefs::GetInt("UnlockedLevel0"), 5);
}

}  // namespace
}  // namespace sj::test
