// The animal that fights back: sight and chase, the attack zone and its once-per-second
// hits, grazing out of sight, invisibility, the crocodile's death and the health bar.
#include "CreatureTestKit.h"
#include "creature/EnemyAttackAI.h"
#include "platform/nav/NavClasses.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"

namespace sj::test {
namespace {

class Enemy : public CreatureTest {
protected:
    NavigationWorld nav{engine};

    void SetUp() override {
        registerNavClasses();
        CreatureTest::SetUp();
        GameObject* ground = engine.createObject("NavGround");
        ground->SetActive(false);  // the source must be there before the surface bakes
        ground->AddComponent<NavMeshSurface>()->voxelSize = 0.25f;
        ground->AddComponent<NavMeshSource>()->boxes.push_back({{0, -0.5f, 0}, {40, 1, 40}});
        ground->SetActive(true);
        // The crocodile stays where a test puts it.
        body->isKinematic = true;
    }

    // A fighting animal on the mesh: solid body, attack zone, agent, clips, health bar.
    EnemyAttackAI* enemy(const Vector3& at, float lookRadius, float zoneRadius = 2.0f) {
        GameObject* o = engine.createObject("Big cat");
        o->SetActive(false);
        o->tag = "AnimalAI";
        o->transform().setPosition(at);
        auto* solid = o->AddComponent<CapsuleCollider>();
        solid->center = {0, 0.8f, 0};
        solid->radius = 0.4f;
        auto* zone = o->AddComponent<SphereCollider>();
        zone->isTrigger = true;
        zone->radius = zoneRadius;
        o->AddComponent<AudioSource>()->playOnAwake = false;
        o->AddComponent<NavMeshAgent>()->speed = 4;
        auto* clips = o->AddComponent<Animation>();
        for (const char* c : {"Idle", "Run", "Eating", "Attack Paw"}) clips->AddClip(c, 1.0f);
        for (int i = 0; i < 4; ++i) engine.createObject("Part" + std::to_string(i), &o->transform());
        bar_ = engine.createObject("Bar", &o->transform())->AddComponent<Image>();
        auto* e = o->AddComponent<EnemyAttackAI>();
        e->LookRadius = lookRadius;
        e->AttackDamage = 10;
        e->healthbar = bar_;
        o->SetActive(true);
        return e;
    }
    // A stand-in target, put exactly where a test wants it.
    GameObject* target(const Vector3& at) {
        GameObject* t = engine.createObject("Target");
        t->transform().setPosition(at);
        level->Player = t;
        return t;
    }
    void putCroc(const Vector3& at) {
        croc->transform().setPosition(at);
        body->MovePosition(at);
    }
    std::string enemyClip(EnemyAttackAI* e) { return e->anim ? e->anim->currentClip() : std::string(); }

    Image* bar_ = nullptr;
};

// A target exactly at the sight radius is chased; a hair beyond it is only watched.
TEST_F(Enemy, ChasesATargetWithinItsSightRadiusInclusive) {
    struct Case {
        float beyond;
        bool chased;
    };
    for (const Case c : {Case{0, true}, Case{0.01f, false}}) {
        EnemyAttackAI* e = enemy({0, 0, 10}, 6);
        GameObject* t = target({0, 0, -10});
        frames(1);  // on the mesh now, at the mesh's height
        t->transform().setPosition(e->transform().position() - Vector3{0, 0, 6 + c.beyond});
        frames(1);
        EXPECT_EQ(e->_target.get(), &t->transform());
        EXPECT_FLOAT_EQ(e->distance, 6 + c.beyond);
        EXPECT_EQ(enemyClip(e), c.chased ? "Run" : "Idle") << c.beyond;
        runFor(1.0);
        const float moved = 10 - e->transform().position().z;
        if (c.chased) {
            EXPECT_GT(moved, 1.0f);
            EXPECT_EQ(e->_NavAgent->stoppingDistance, 1.5f);
            EXPECT_LT(e->transform().forward().z, -0.9f) << "faces the target";
        } else {
            EXPECT_LT(std::fabs(moved), 0.01f);
        }
        e->gameObject().SetActive(false);
        t->SetActive(false);
    }
}

// Out of sight it idles, and once 5 s of such time have gathered (over any number of
// spells) it grazes whenever the target is out of sight; only leaving the zone resets it.
TEST_F(Enemy, GrazesOnceFiveSecondsOutOfSightHaveGatheredInTotal) {
    EnemyAttackAI* e = enemy({0, 0, 10}, 4);
    GameObject* t = target({0, 0, -10});
    runFor(3.0);
    EXPECT_EQ(enemyClip(e), "Idle");
    t->transform().setPosition({0, 0, e->transform().position().z - 3});
    runFor(0.5);
    EXPECT_EQ(enemyClip(e), "Run");
    const float seen = e->time;
    t->transform().setPosition({0, 0, -20});
    runFor(1.5);
    EXPECT_EQ(enemyClip(e), "Idle");
    EXPECT_NEAR(e->time, seen + 1.5f, 0.05f);
    runFor(0.7);
    EXPECT_EQ(enemyClip(e), "Eating");
    EXPECT_GE(e->time, 5.0f);
}

// In the zone: a hit at once, then one per second; out and back within the second gives a
// fresh hit at once, because leaving clears the guard.
TEST_F(Enemy, HitsAtOnceInTheZoneThenOncePerSecondAndAfreshAfterLeaving) {
    EnemyAttackAI* e = enemy({0, 0, 10}, 4, 2.5f);
    e->Attacksfx = controller->Attackclip;
    teeth->MaxHealth = 100;
    frames(1);
    putCroc({0, 0, 6});
    frames(2);
    EXPECT_TRUE(e->isAttacking);
    EXPECT_EQ(teeth->MaxHealth, 90);
    EXPECT_EQ(e->Player.get(), croc);
    EXPECT_EQ(enemyClip(e), "Attack Paw");
    EXPECT_TRUE(e->_NavAgent->isStopped);
    EXPECT_TRUE(e->Audio->isPlaying());
    EXPECT_TRUE(e->Audio->loop);
    runFor(2.5);
    EXPECT_EQ(teeth->MaxHealth, 70);  // at 0, 1 and 2 s

    controller->AttackbeforeEat = true;
    e->time = 3;
    putCroc({0, 0, -10});
    frames(1);
    EXPECT_FALSE(e->isAttacking);
    EXPECT_FALSE(e->damageOnce);
    EXPECT_FALSE(e->_NavAgent->isStopped);
    EXPECT_FALSE(e->Audio->isPlaying());
    EXPECT_FALSE(controller->AttackbeforeEat);
    EXPECT_LT(e->time, 0.1f);
    putCroc({0, 0, e->transform().position().z - 3});
    frames(2);
    EXPECT_EQ(teeth->MaxHealth, 60) << "a fresh hit at once";
}

// Turning invisible while attacked: the sound, both routines and both guards stop.
TEST_F(Enemy, InvisibilityBreaksOffTheAttackAndTheCrocodilesFight) {
    EnemyAttackAI* e = enemy({0, 0, 10}, 6, 2.5f);
    e->Attacksfx = controller->Attackclip;
    frames(1);
    putCroc({0, 0, 6});
    frames(2);
    ASSERT_TRUE(e->isAttacking);
    // The crocodile fights back too: its routine hits once a second.
    teeth->Damage = 5;
    teeth->Enemy = &e->gameObject();
    teeth->StartCoroutine("AttackEnemy", teeth->AttackEnemy());
    ASSERT_TRUE(teeth->SingleDamage);
    ASSERT_EQ(e->Health, 95);
    const float health = teeth->MaxHealth;

    level->isInvisible = true;
    croc->tag = "Untagged";  // as the power-up does
    frames(1);
    EXPECT_EQ(e->_target.get(), nullptr);
    EXPECT_FALSE(e->isAttacking);
    EXPECT_FALSE(e->damageOnce);
    EXPECT_FALSE(teeth->SingleDamage);
    EXPECT_FALSE(e->Audio->isPlaying());
    EXPECT_EQ(e->time, 0);
    EXPECT_EQ(enemyClip(e), "Idle");
    runFor(3.0);
    EXPECT_EQ(teeth->MaxHealth, health) << "no more hits on the crocodile";
    EXPECT_EQ(e->Health, 95) << "the crocodile's fight routine stopped";

    level->isInvisible = false;
    croc->tag = "Player";
    frames(2);
    EXPECT_EQ(e->_target.get(), &croc->transform());
    EXPECT_TRUE(e->isAttacking);
}

// Killed in the zone, the crocodile is hit no more: its death ends the attack routine at
// the next late step, even once its health is set back up.
TEST_F(Enemy, TheCrocodilesDeathEndsTheAttackRoutine) {
    EnemyAttackAI* e = enemy({0, 0, 10}, 6, 2.5f);
    e->AttackDamage = 60;
    teeth->MaxHealth = 100;
    frames(1);
    putCroc({0, 0, 6});
    frames(2);
    ASSERT_EQ(teeth->MaxHealth, 40);
    runFor(1.0);
    EXPECT_EQ(teeth->MaxHealth, -20);
    EXPECT_TRUE(controller->isDead);
    EXPECT_TRUE(revivePanel->activeSelf());
    frames(1);
    teeth->MaxHealth = 50;  // still dead, but with health to lose
    runFor(3.0);
    EXPECT_EQ(teeth->MaxHealth, 50);
}

// The bar shows Health out of 100; a blow to exactly 0 defeats the animal.
TEST_F(Enemy, HealthBarFollowsHealthAndZeroDefeats) {
    EnemyAttackAI* e = enemy({0, 0, 10}, 1);
    target({0, 0, -10});
    frames(1);
    e->MyDamage(25);
    frames(1);
    EXPECT_FLOAT_EQ(bar_->fillAmount(), 0.75f);
    e->MyDamage(75);
    EXPECT_EQ(e->gameObject().tag, "Animal");
    EXPECT_FALSE(e->enabled());
    EXPECT_FALSE(e->GetComponent<SphereCollider>()->isTrigger);
    EXPECT_FALSE(e->transform().GetChild(3)->gameObject().activeSelf());
}

}  // namespace
}  // namespace sj::test
