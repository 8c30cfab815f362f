#include "CreatureTestKit.h"
#include "creature/EnemyAttackAI.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace sj::test {
namespace {

class Fight : public CreatureTest {
protected:
    // A fighting animal: solid body, attack zone, and the child hidden at its defeat.
    EnemyAttackAI* enemy(const Vector3& at, bool solid, float zoneRadius) {
        GameObject* o = engine.createObject("Croc hunter");
        o->tag = "AnimalAI";
        o->transform().setPosition(at);
        if (solid) {
            auto* c = o->AddComponent<CapsuleCollider>();
            c->center = {0, 0.8f, 0};
            c->radius = 0.5f;
        }
        auto* zone = o->AddComponent<SphereCollider>();
        zone->isTrigger = true;
        zone->radius = zoneRadius;
        o->AddComponent<AudioSource>()->playOnAwake = false;
        for (int i = 0; i < 4; ++i) engine.createObject("Part" + std::to_string(i), &o->transform());
        return o->AddComponent<EnemyAttackAI>();
    }
    // Walks forward until the crocodile touches a fighting animal.
    void walkIntoTheFight() {
        stick(0.5f);
        for (int i = 0; i < 150 && !controller->AttackbeforeEat; ++i) frames(1);
        ASSERT_TRUE(controller->AttackbeforeEat) << "never touched the enemy";
    }
};

TEST_F(Fight, ContactCostsTheEnemyDamageAtOnceAndThenOncePerSecond) {
    teeth->Damage = 20;
    // The attack zone sits inside the body: this test follows the crocodile's side alone.
    EnemyAttackAI* e = enemy({0, 0, 3}, true, 0.3f);
    frames(1);
    walkIntoTheFight();
    const double start = now();
    EXPECT_EQ(e->Health, 80);
    EXPECT_EQ(teeth->Enemy.get(), &e->gameObject());
    frames(1);
    EXPECT_EQ(clip(), "biteHigh");
    EXPECT_EQ(controller->AS->clip, controller->Attackclip);

    runFor(start + 2.5 - now());  // pushing on: hits at 0, 1 and 2 s, not every frame
    EXPECT_EQ(e->Health, 40);

    stick(-1);  // backing off ends the contact: a second routine starts but must not hit
    for (int i = 0; i < 20 && controller->AttackbeforeEat; ++i) frames(1);
    ASSERT_FALSE(controller->AttackbeforeEat);
    runFor(start + 2.95 - now());
    EXPECT_EQ(e->Health, 40);
    runFor(0.1);  // the first routine runs on until the enemy stops it
    EXPECT_EQ(e->Health, 20);

    // The enemy stops the routine when the crocodile leaves its zone; the next contact
    // hits at once, and a hit that brings it to exactly 0 defeats it.
    teeth->StopCoroutine("AttackEnemy");
    teeth->SingleDamage = false;
    releaseStick();
    runFor(0.3);
    stick(0.5f);
    for (int i = 0; i < 150 && e->Health == 20; ++i) frames(1);
    EXPECT_EQ(e->Health, 0);
    EXPECT_EQ(e->gameObject().tag, "Animal");
    EXPECT_FALSE(e->GetComponent<SphereCollider>()->isTrigger);
    EXPECT_FALSE(e->enabled());
    EXPECT_FALSE(e->transform().GetChild(3)->gameObject().activeSelf());
    EXPECT_TRUE(e->transform().GetChild(2)->gameObject().activeSelf());
    EXPECT_FALSE(controller->AttackbeforeEat);
    // The fight routine still runs: at exactly 0 it hits once more, then no longer.
    runFor(1.0);
    EXPECT_EQ(e->Health, -20);
    runFor(1.0);
    EXPECT_EQ(e->Health, -20);
}

TEST_F(Fight, TheCrocodilesDeathEndsTheFightAndSilencesTheLatestEnemy) {
    teeth->Damage = 10;
    EnemyAttackAI* e = enemy({0, 0, 3}, true, 0.3f);
    frames(1);
    ASSERT_EQ(EnemyAttackAI::instance.get(), e);
    e->Audio->clip = controller->Attackclip;
    e->Audio->Play();
    walkIntoTheFight();
    ASSERT_EQ(e->Health, 90);
    teeth->MaxHealth = 5;
    teeth->TakeDamage(5);
    EXPECT_TRUE(controller->isDead);
    EXPECT_FALSE(controller->AttackbeforeEat);
    EXPECT_FALSE(e->Audio->isPlaying());
    runFor(2.5);
    EXPECT_EQ(e->Health, 90) << "the fight routine must stop with the death";
}

struct PowerHit {
    const char* name;
    bool powerAttack;
    float healthAfter;
};

class PowerAttack : public Fight, public ::testing::WithParamInterface<PowerHit> {};

TEST_P(PowerAttack, EnteringTheAttackZoneCostsThirtyOnlyWhileItRuns) {
    level->isPowerAttack = GetParam().powerAttack;
    EnemyAttackAI* e = enemy({0, 0, 6}, false, 2.0f);  // a zone only: no contact, no fight
    frames(1);
    stick(0.5f);
    runFor(1.5);
    ASSERT_LT(position().z, 6.0f);
    ASSERT_GT(position().z + 1.8f, 4.0f) << "the crocodile never reached the zone";
    EXPECT_EQ(e->Health, GetParam().healthAfter);
    EXPECT_FALSE(controller->AttackbeforeEat);
}

INSTANTIATE_TEST_SUITE_P(Fight, PowerAttack,
                         ::testing::Values(PowerHit{"Running", true, 70}, PowerHit{"Off", false, 100}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace sj::test
