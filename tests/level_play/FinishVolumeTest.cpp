// Finish volumes: the player arriving counts as one kill report, starts the celebration
// and clears the HUD a second later; anything else passes unnoticed.
#include <gtest/gtest.h>

#include "LevelPlayKit.h"
#include "level_play/TriggerEvents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace sj::test {
namespace {

// Sets up level 1 with a trigger box as its second objective, moves a kinematic player into it and
// checks what arrival does to the recorded Player, the confetti, the kill count and the HUD. The
// constructor plays the level up to the point where the box is the current objective, so a test
// starts with the player at z 1 and one report still to come. The volume's tag and the player's
// tag are the two conditions the tests vary.
struct FinishScene {
    explicit FinishScene(const std::string& volumeTag) {
        Prefs::SetInt("Level", 1);
        s.build();
        // Level 1: people to kill, then the finish volume to reach.
        Objective reach;
        reach.type = ObjectiveTypes::Kill;
        volume = s.object("Finish", nullptr, false);
        volume->tag = volumeTag;
        volume->transform().setPosition({0, 0, 20});
        volume->AddComponent<BoxCollider>()->isTrigger = true;
        volume->GetComponent<BoxCollider>()->size = {4, 4, 4};
        finish = volume->AddComponent<TriggerEvents>();
        confetti = s.object("Confetti", nullptr, false);
        finish->Particles = {confetti};
        reach.AsociatedObjects.push_back(AssociatedObject{false, volume, nullptr});
        s.handler->AllObjectives[1].All[1] = reach;

        GameObject* croc = s.crocs[0];
        auto* body = croc->AddComponent<Rigidbody>();
        // With no gravity and a kinematic body, the player stays on the line to the box and moves
        // just where the test puts it.
        body->useGravity = false;
        body->isKinematic = true;
        croc->AddComponent<CapsuleCollider>();
        s.startPlaying();
        croc->transform().setPosition({0, 0, 1});
        s.run(2.5);
        // Three reports use up the first objective, which makes the handler go on to All[1], the
        // volume set above.
        for (int i = 0; i < 3; ++i) s.handler->EnemyKilled();
        s.run(2.5);  // the finish volume is now on and counts as the one kill
    }
    // Aims half a unit ahead of the current position per frame, at most 20 units in all. From z 1
    // that ends at z 21, inside the box, which spans z 18 to 22.
    void walkInto(GameObject* walker) {
        for (int i = 0; i < 40; ++i) {
            Vector3 p = walker->transform().position();
            walker->GetComponent<Rigidbody>()->MovePosition(p + Vector3(0, 0, 0.5f));
            s.frames(1);
        }
    }
    LevelScene s;
    // Built from s.engine, so it must stay declared after s.
    PhysicsWorld physics{s.engine};
    GameObject* volume = nullptr;
    GameObject* confetti = nullptr;
    TriggerEvents* finish = nullptr;
};

TEST(FinishVolume, ThePlayerArrivingWinsTheReachObjective) {
    FinishScene f("Finish");
    ASSERT_TRUE(f.volume->activeSelf());
    ASSERT_EQ(f.s.handler->Enemies, 1);
    LogLines log;
    f.walkInto(f.s.crocs[0]);
    EXPECT_EQ(f.finish->Player.get(), f.s.crocs[0]);
    EXPECT_TRUE(f.confetti->activeSelf());
    EXPECT_EQ(log.count("Level Complete", true), 1);
    EXPECT_FALSE(f.s.Timerbar->activeSelf());
    // A second visit reports again, and the guard ignores it.
    f.s.crocs[0]->transform().setPosition({0, 0, 1});
    // Gives physics frames with the player outside the box, so that the next walk is a new entry.
    f.s.frames(2);
    f.walkInto(f.s.crocs[0]);
    EXPECT_EQ(f.s.handler->Enemies, 0);
}

TEST(FinishVolume, AVolumeNotTaggedFinishOnlyRecordsThePlayer) {
    FinishScene f("Untagged");
    f.walkInto(f.s.crocs[0]);
    EXPECT_EQ(f.finish->Player.get(), f.s.crocs[0]);
    EXPECT_FALSE(f.confetti->activeSelf());
    EXPECT_EQ(f.s.handler->Enemies, 1);
    EXPECT_TRUE(f.s.Timerbar->activeSelf());
}

TEST(FinishVolume, SomethingElseThanThePlayerIsIgnored) {
    FinishScene f("Finish");
    f.s.crocs[0]->tag = "Untagged";  // as while a power-up hides the player
    f.walkInto(f.s.crocs[0]);
    EXPECT_FALSE(f.finish->Player);
    EXPECT_FALSE(f.confetti->activeSelf());
    EXPECT_EQ(f.s.handler->Enemies, 1);
}

TEST(FinishVolume, TheHudClearsOneSecondAfterArrival) {
    FinishScene f("Finish");
    // With another objective waiting, arrival does not complete the level, so the HUD clearing
    // seen below is the delayed one.
    f.s.handler->AllObjectives[1].All.push_back(f.s.killObjective(1, false));  // one more to go
    GameObject* croc = f.s.crocs[0];
    auto* body = croc->GetComponent<Rigidbody>();
    // Stops at the frame that records the player, so the wait below is timed from arrival. The
    // limit of 60 ends the loop if the trigger does not fire.
    for (int i = 0; i < 60 && !f.finish->Player; ++i) {
        body->MovePosition(croc->transform().position() + Vector3(0, 0, 0.5f));
        f.s.frames(1);
    }
    ASSERT_TRUE(f.finish->Player);
    EXPECT_TRUE(f.s.Timerbar->activeSelf());
    f.s.run(0.9);
    EXPECT_TRUE(f.s.Timerbar->activeSelf());
    // Now 1.1 seconds after arrival; the two checks bracket the one-second delay.
    f.s.run(0.2);
    EXPECT_FALSE(f.s.Timerbar->activeSelf());
    EXPECT_FALSE(f.s.PlayerControl->activeSelf());
}

}  // namespace
}  // namespace sj::test
