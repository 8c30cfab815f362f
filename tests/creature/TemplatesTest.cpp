/*
 * Checks that the spawned templates carry what the scripts and levels look up on them: tags,
 * colliders, attached points and animation names. The fixture supplies the crocodile with its
 * teeth and controller, and the tests spawn the victims themselves. The first test reads parts off
 * the objects; the second sets animation parameters and clips and watches the log for errors.
 */
#include "CreatureTestKit.h"
#include "platform/media/Animator.h"
#include "platform/media/Mesh.h"
#include "platform/packages/WaypointMover.h"
#include "platform/physics/CapsuleCollider.h"

namespace sj::test {
namespace {

using Templates = CreatureTest;

// What the level scenes and the other scripts rely on, by template.
TEST_F(Templates, CarryTheTagsPartsAndPointsTheLevelsRelyOn) {
    EXPECT_EQ(croc->tag, "Player");
    EXPECT_NE(croc->GetComponent<CapsuleCollider>(), nullptr);
    EXPECT_NE(croc->GetComponent<AudioSource>(), nullptr);
    Transform* bodyTrigger = croc->transform().Find("Body");
    ASSERT_NE(bodyTrigger, nullptr);
    EXPECT_EQ(bodyTrigger->gameObject().tag, "Body");
    ASSERT_NE(bodyTrigger->gameObject().GetComponent<CapsuleCollider>(), nullptr);
    EXPECT_TRUE(bodyTrigger->gameObject().GetComponent<CapsuleCollider>()->isTrigger);
    // The points must lie below the crocodile in the hierarchy, so that they move with it. Each
    // reference is tested for being set before it is followed.
    for (const auto* point : {&teeth->BloodPosition, &teeth->EatPosition, &teeth->HumanEatPosition}) {
        ASSERT_TRUE(*point);
        EXPECT_TRUE((*point)->IsChildOf(croc->transform()));
    }
    ASSERT_TRUE(controller->swimparticle);
    EXPECT_FALSE(controller->swimparticle->activeSelf());

    struct Victim {
        const char* name;
        const char* tag;
    };
    // People and animals differ in their tag, but both must carry the same collider, mover and
    // health parts. The name in each message tells which template failed.
    for (Victim v : {Victim{"Human", "Human"}, Victim{"Deer", "Animal"}}) {
        GameObject* o = spawn(v.name, {10, 0, 10});
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag, v.tag) << v.name;
        EXPECT_NE(o->GetComponent<CapsuleCollider>(), nullptr) << v.name;
        EXPECT_NE(o->GetComponent<WaypointMover>(), nullptr) << v.name;
        auto* health = o->GetComponent<HealthManager>();
        ASSERT_NE(health, nullptr) << v.name;
        EXPECT_TRUE(health->DeadAnimal) << v.name;
        EXPECT_TRUE(health->DeadBlood) << v.name;
        EXPECT_GT(health->DestroyTime, 0) << v.name;
    }
}

TEST_F(Templates, PeopleAnswerTheAnimationNamesTheScriptsSet) {
    GameObject* person = spawn("Human", {10, 0, 10});
    GameObject* deer = spawn("Deer", {-10, 0, 10});
    frames(1);
    std::vector<std::string> errors;
    // Installed only after the spawning and the first frame, so just the calls below are judged.
    // Lines of lower severity are ignored.
    Log::SetSink([&](LogLevel severity, const std::string& line) {
        if (severity == LogLevel::Error) errors.push_back(line);
    });
    auto* states = person->GetComponent<Animator>();
    for (const char* b : {"idle", "walk", "run", "dead"}) states->SetBool(b, false);
    states->SetFloat("speed", 1.2f);
    deer->GetComponent<Animation>()->operator[]("Eating").speed = 0.7f;
    deer->GetComponent<Animation>()->CrossFade("Death");
    // Removed while the vector it fills still exists. The message on the next line reads the first
    // error only if the check fails, so an empty list is never indexed.
    Log::SetSink({});
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace sj::test
