/*
 * Plays the crocodile's bite from contact to clean-up in the miniature level of the test kit. The
 * first tests steer the crocodile into a victim, so physics contact, damage, carried body, eating
 * pause and kill count run together. The later ones call the damage methods directly to cover each
 * kind of victim, missing objects and the player's own health. Timing is checked by stopping just
 * before a deadline and again just after it, in frames of 0.02 s.
 */
#include "CreatureTestKit.h"
#include "creature/Destroy.h"
#include "platform/media/Animator.h"
#include "platform/physics/CapsuleCollider.h"

namespace sj::test {
namespace {

using BiteRoad = CreatureTest;

// Length along the ground; height is left out so that settling on the ground does not count as
// movement.
float flat(const Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// The copies hanging from one of the crocodile's attachment points.
std::vector<GameObject*> hanging(const Ref<Transform>& point) {
    std::vector<GameObject*> out;
    // An unset attachment point gives an empty list, so callers see a count of 0.
    if (point)
        for (Transform* t : point->children()) out.push_back(&t->gameObject());
    return out;
}

TEST_F(BiteRoad, SteeringIntoAPersonBitesKillsEatsAndReportsTheKill) {
    GameObject* person = spawn("Human", {0, 0, 3});
    auto* health = person->GetComponent<HealthManager>();
    health->ItemOflevel = true;
    // The Ref turns false once the object is destroyed, so it can be tested after the removal,
    // when the raw pointer must not be used.
    Ref<GameObject> personRef = person;
    frames(1);
    ASSERT_TRUE(health->IsAlive);
    ASSERT_EQ(health->Currenthealth, 20);

    stick(0.5f);  // walk into the person, no attack button
    // Negative means not dead yet. The loop gives up after 100 frames, which is 2 s of game time.
    double deathTime = -1;
    for (int i = 0; i < 100 && deathTime < 0; ++i) {
        frames(1);
        if (!health->IsAlive) deathTime = now();
    }
    ASSERT_GT(deathTime, 0) << "the contact never bit";
    EXPECT_TRUE(controller->isAttack);
    EXPECT_FALSE(person->activeSelf());
    EXPECT_FALSE(person->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_TRUE(person->GetComponent<Animator>()->GetBool("dead"));
    // The kit starts the level with 3 enemies.
    EXPECT_EQ(level->Enemies, 2);  // the kill reached the level

    // Blood at the blood point, the carried body at the human eating point.
    auto blood = hanging(teeth->BloodPosition);
    auto carried = hanging(teeth->HumanEatPosition);
    ASSERT_EQ(blood.size(), 1u);
    ASSERT_EQ(carried.size(), 1u);
    EXPECT_NE(blood[0]->GetComponent<creature::Destroy>(), nullptr);
    EXPECT_NE(carried[0]->GetComponent<creature::Destroy>(), nullptr);
    EXPECT_TRUE(carried[0]->GetComponent<AudioSource>()->isPlaying());  // its own sound
    EXPECT_NEAR(Vector3::Distance(carried[0]->transform().position(), teeth->HumanEatPosition->position()), 0, 1e-4f);
    Ref<GameObject> bloodRef = blood[0], carriedRef = carried[0];

    // The eating pause: the stick is held, the crocodile stays put for DestroyTime.
    EXPECT_TRUE(controller->stopwalk);
    EXPECT_FALSE(freeLook->enabled());
    // (The contact's own push-back dies out within a few tenths of a second.)
    runFor(0.8);
    EXPECT_NEAR(carriedRef->transform().localScale().x, 0.7f, 1e-6f);
    EXPECT_NEAR(bloodRef->transform().localScale().x, 0.7f, 1e-6f);
    const Vector3 eatingAt = position();
    // Together with the 0.8 s above this stops 0.05 s before DestroyTime is over; the 0.1 s run
    // further down then crosses the deadline.
    runFor(health->DestroyTime - 0.8 - 0.05);
    EXPECT_TRUE(controller->stopwalk);
    EXPECT_NEAR(flat(position() - eatingAt), 0, 0.01f);
    // The victim was hidden at death but still exists until DestroyTime has passed.
    EXPECT_TRUE(personRef);

    runFor(0.1);  // DestroyTime after the death: walking again, the victim removed
    EXPECT_FALSE(controller->stopwalk);
    EXPECT_TRUE(freeLook->enabled());
    EXPECT_FALSE(personRef);
    EXPECT_TRUE(carriedRef);  // the carried body goes after 3.5 s, independently of DestroyTime
    const Vector3 walkingFrom = position();
    frames(5);
    EXPECT_GT(position().z - walkingFrom.z, 0.3f);

    // Counted from the moment of death, because the steps above have already used up part of the
    // 3.5 s. It stops 0.05 s short, and the next run passes the limit.
    runFor(deathTime + 3.5 - now() - 0.05);
    EXPECT_TRUE(carriedRef);
    EXPECT_TRUE(bloodRef);
    runFor(0.1);
    EXPECT_FALSE(carriedRef);
    EXPECT_FALSE(bloodRef);
}

TEST_F(BiteRoad, EachFurtherBiteNeedsANewContact) {
    GameObject* deer = spawn("Deer", {0, 0, 3});  // 40 health against bites of 20
    auto* health = deer->GetComponent<HealthManager>();
    frames(1);
    stick(0.5f);
    // Stops at the first bite, which takes the health from 40 to 20.
    for (int i = 0; i < 100 && health->Currenthealth == 40; ++i) frames(1);
    ASSERT_EQ(health->Currenthealth, 20);
    EXPECT_TRUE(health->IsAlive);  // survives the first bite...
    EXPECT_TRUE(controller->isAttack);  // ...while the bite still plays
    EXPECT_FALSE(controller->stopwalk);

    runFor(1.0);  // pushing on against it: one contact, one bite
    EXPECT_EQ(health->Currenthealth, 20);

    // Backing off for 0.6 s breaks the contact, so that walking in again makes a new one and the
    // second bite takes the last 20.
    stick(-1);
    runFor(0.6);
    stick(0.5f);
    for (int i = 0; i < 100 && health->IsAlive; ++i) frames(1);
    EXPECT_FALSE(health->IsAlive);
    EXPECT_FALSE(deer->activeSelf());
    EXPECT_EQ(hanging(teeth->EatPosition).size(), 1u);  // an animal hangs at the eating point
    EXPECT_EQ(level->Enemies, 3) << "a victim outside the objective reports no kill";
}

// One row of the table: the template and the settings given to the victim, then what must be seen
// after its death. In the rows below, blood follows eatable, the pause needs both eatable and
// useDeadobj, and the kill follows itemOfLevel. A person is hidden either way, a deer only with
// useDeadobj.
struct Victim {
    const char* name;
    const char* templ;
    bool eatable, useDeadobj, withClips, itemOfLevel;
    bool hiddenAtDeath, eatingPause, blood;
    int carriedAtEat, carriedAtHumanEat;
    int kills;
};

class Victims : public CreatureTest, public ::testing::WithParamInterface<Victim> {};

TEST_P(Victims, DieOnceAndShowWhatTheirKindShows) {
    const Victim& v = GetParam();
    // Far enough from the crocodile that no contact bites; the damage comes from the direct calls
    // below.
    GameObject* victim = spawn(v.templ, {6, 0, 6});
    auto* health = victim->GetComponent<HealthManager>();
    health->Eatable = v.eatable;
    health->useDeadobj = v.useDeadobj;
    health->ItemOflevel = v.itemOfLevel;
    if (!v.withClips) {
        if (auto* clips = victim->GetComponent<Animation>()) engine.destroy(clips);
    }
    frames(1);

    // 200 is more than any template's health here. If the second call counted too, Enemies would
    // drop to 1 instead of 2 and a second body could hang at the eating point.
    health->AplyDamage(200);
    health->AplyDamage(200);  // already dead: nothing more
    EXPECT_FALSE(health->IsAlive);
    EXPECT_EQ(victim->activeSelf(), !v.hiddenAtDeath);
    EXPECT_EQ(controller->stopwalk, v.eatingPause);
    EXPECT_EQ(hanging(teeth->BloodPosition).size(), v.blood ? 1u : 0u);
    EXPECT_EQ(hanging(teeth->EatPosition).size(), static_cast<size_t>(v.carriedAtEat));
    EXPECT_EQ(hanging(teeth->HumanEatPosition).size(), static_cast<size_t>(v.carriedAtHumanEat));
    EXPECT_EQ(level->Enemies, 3 - v.kills);
    // Clips are checked only where the body stays to play them: useDeadobj hides the victim, and
    // some rows have no Animation at all.
    if (auto* clips = victim->GetComponent<Animation>(); clips && !v.useDeadobj) {
        EXPECT_EQ(clips->currentClip(), "Death");
        EXPECT_EQ(victim->GetComponent<AudioSource>()->volume, 0.5f);
    }
    // Also covers the deer without clips, whose sound must not depend on the animation.
    if (!v.useDeadobj && v.templ == std::string("Deer")) {
        EXPECT_TRUE(victim->GetComponent<AudioSource>()->isPlaying());  // its death sound
    }

    Ref<GameObject> ref = victim;
    // The victim's removal and the end of the pause are both due by DestroyTime; rows without a
    // pause simply stay unpaused.
    runFor(health->DestroyTime + 0.05);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(controller->stopwalk);
}

INSTANTIATE_TEST_SUITE_P(
    BiteRoad, Victims,
    ::testing::Values(
        Victim{"Person", "Human", true, true, true, true, true, true, true, 0, 1, 1},
        Victim{"PersonOutsideTheObjective", "Human", true, true, true, false, true, true, true, 0, 1, 0},
        // Without the carried body a person is still hidden and carried, but no pause.
        Victim{"PersonWithoutPause", "Human", true, false, true, true, true, false, true, 0, 1, 1},
        Victim{"Animal", "Deer", true, true, true, true, true, true, true, 1, 0, 1},
        Victim{"AnimalThatPlaysItsDeath", "Deer", true, false, true, true, false, false, true, 0, 0, 1},
        Victim{"AnimalWithoutClips", "Deer", true, false, false, true, false, false, true, 0, 0, 1},
        Victim{"UneatableAnimal", "Deer", false, true, true, true, true, false, false, 1, 0, 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(BiteRoad, TheEatingEndsEvenWhenTheVictimIsRemovedBeforeItsTime) {
    GameObject* person = spawn("Human", {6, 0, 6});
    auto* health = person->GetComponent<HealthManager>();
    frames(1);
    // Copied first, because the health component goes away with the person.
    const double destroyTime = health->DestroyTime;
    health->AplyDamage(100);
    ASSERT_TRUE(controller->stopwalk);
    engine.destroy(person);  // something else removes it at once
    frames(1);
    // With the frame above this reaches about 0.08 s before the deadline, and the next run ends
    // about 0.07 s after it. The pause must neither end early with the victim nor last forever.
    runFor(destroyTime - 0.1);
    EXPECT_TRUE(controller->stopwalk);
    runFor(0.15);
    EXPECT_FALSE(controller->stopwalk);
}

TEST_F(BiteRoad, AVictimDiesWithoutCrashingWhenTheLevelAndTheCrocodileAreGone) {
    GameObject* person = spawn("Human", {6, 0, 6});
    auto* health = person->GetComponent<HealthManager>();
    health->ItemOflevel = true;
    engine.destroy(&level->gameObject());
    engine.destroy(croc);
    frames(1);
    // Both instance pointers must read null before the damage, otherwise the test would not
    // exercise the case it is meant for.
    ASSERT_EQ(ObjectiveHandler::instance.get(), nullptr);
    ASSERT_EQ(DamageGiver::instance.get(), nullptr);
    health->AplyDamage(100);
    EXPECT_FALSE(health->IsAlive);
    EXPECT_FALSE(person->activeSelf());
    // Called by hand with no crocodile to release; it must simply return.
    health->StarttheplayerWalk();
    Ref<GameObject> ref = person;
    runFor(health->DestroyTime + 0.05);
    EXPECT_FALSE(ref);
}

// The player's starting health, one hit, and whether that hit kills.
struct Hurt {
    const char* name;
    float start, hit;
    bool dies;
};

class PlayerHealth : public CreatureTest, public ::testing::WithParamInterface<Hurt> {};

TEST_P(PlayerHealth, FallsByEachHitAndDiesAtZeroOrBelow) {
    const Hurt& h = GetParam();
    teeth->MaxHealth = h.start;
    // Set beforehand so that death can be seen to clear it, while a survivor keeps attacking.
    controller->isAttack = true;
    teeth->TakeDamage(h.hit);
    // MaxHealth itself is the running health: 10 hit by 25 leaves -15, and 10 hit by 9.5 leaves
    // 0.5, which still lives.
    EXPECT_FLOAT_EQ(teeth->MaxHealth, h.start - h.hit);  // not clamped
    EXPECT_EQ(controller->isDead, h.dies);
    EXPECT_EQ(controller->enabled(), !h.dies);
    EXPECT_EQ(revivePanel->activeSelf(), h.dies);
    EXPECT_EQ(controller->isAttack, !h.dies);
}

INSTANTIATE_TEST_SUITE_P(BiteRoad, PlayerHealth,
                         ::testing::Values(Hurt{"Survives", 100, 30, false}, Hurt{"ExactlyZero", 30, 30, true},
                                           Hurt{"BelowZero", 10, 25, true}, Hurt{"JustAboveZero", 10, 9.5f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace sj::test
