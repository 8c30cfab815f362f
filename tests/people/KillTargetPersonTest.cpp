// People of the kill-target levels: their flight when alarmed, and the kill they count
// when their object is removed, also when the scene ends.
#include "PeopleKit.h"
#include "level_play/GameManager_Quarv.h"
#include "people/AIScript_Quarv.h"
#include "people/FlightPoints.h"
#include "platform/core/SceneFlow.h"
#include "platform/media/Animation.h"

namespace sj::test {
namespace {

// Follows people from alarm to removal and checks the tally on the level's controller. An alarm is
// a flag that the next frame consumes; a removal lowers `target` and raises `totalKills` by one,
// whether the person, its parent or its death timer caused it. Destroy() is followed by a frame
// before the tally is read. The controller may be gone before the people are, and then nothing is
// counted.
class KillTargetPerson : public PeopleScene {
protected:
    void SetUp() override {
        ground(300);
        GameObject* level = engine.createObject("GameManager");
        manager = level->AddComponent<GameManager_Quarv>();
        manager->target = 3;
        frames(1);
    }
    AIScript_Quarv* villager(const std::string& tag) {
        auto* p = person<AIScript_Quarv>({0, 0, 0});
        p->gameObject().tag = tag;
        p->gameObject().AddComponent<Animation>()->AddClip("Run", 0.7f);
        wake(p);
        return p;
    }
    GameManager_Quarv* manager = nullptr;
};

TEST_F(KillTargetPerson, AnAlarmRunsForAFlightPointOnlyWhenTaggedPeoplekill) {
    for (const char* tag : {"peoplekill", "Human"}) {
        SCOPED_TRACE(tag);
        AIScript_Quarv* p = villager(tag);
        p->isDangerAround = true;
        frames(1);
        EXPECT_FALSE(p->isDangerAround);
        const bool runs = std::string(tag) == "peoplekill";
        // The flag is cleared for both tags, but a course is set for peoplekill alone. A path
        // still being computed counts as one, since the agent may not have it after one frame.
        EXPECT_EQ(agentOf(p).hasPath() || agentOf(p).pathPending(), runs);
        EXPECT_EQ(p->gameObject().GetComponent<Animation>()->IsPlaying("Run"), runs);
        if (runs) {
            bool atAFlightPoint = false;
            for (int r : {1, 251, 501, 751})
                atAFlightPoint |= flatDistance(agentOf(p).destination(), people::killTargetFlightPoint(r)) < 0.3f;
            EXPECT_TRUE(atAFlightPoint);
        }
        Destroy(&p->gameObject());
        frames(1);
    }
}

TEST_F(KillTargetPerson, EveryRemovalCountsOneKill) {
    AIScript_Quarv* a = villager("peoplekill");
    AIScript_Quarv* b = villager("peoplekill");
    Destroy(&a->gameObject());
    frames(1);
    EXPECT_EQ(manager->target, 2);
    EXPECT_EQ(manager->totalKills, 1);
    // Removed with its parent, it counts as well.
    GameObject* group = engine.createObject("Group");
    b->transform().SetParent(&group->transform());
    Destroy(group);
    frames(1);
    EXPECT_EQ(manager->target, 1);
    EXPECT_EQ(manager->totalKills, 2);
}

TEST_F(KillTargetPerson, ADeadPersonIsRemovedThreeSecondsLaterAndCountedOnce) {
    AIScript_Quarv* p = villager("peoplekill");
    // The Ref reads as empty once the object is destroyed, so the removal can be tested without
    // touching the dead person through `p`.
    Ref<GameObject> obj = &p->gameObject();
    p->isDied = true;
    seconds(2.9);
    ASSERT_TRUE(obj);
    EXPECT_FALSE(agentOf(p).enabled());
    seconds(0.2);
    EXPECT_FALSE(obj);
    // One more second gives a second count time to appear; `target` stays at 3 - 1 = 2.
    seconds(1);
    EXPECT_EQ(manager->target, 2);
    EXPECT_EQ(manager->totalKills, 1);
}

TEST_F(KillTargetPerson, WithoutALevelControllerARemovalCountsNothing) {
    AIScript_Quarv* p = villager("peoplekill");
    Destroy(&manager->gameObject());
    // A frame lets the controller's removal take effect before the person's is requested.
    frames(1);
    ASSERT_FALSE(GameManager_Quarv::instance);
    Destroy(&p->gameObject());
    frames(1);  // nothing read from the removed controller (the sanitizers would see it)
    SUCCEED();
}

TEST_F(KillTargetPerson, EndingTheSceneWithPeopleAliveIsSafeWhicheverGoesFirst) {
    // People on both sides of the controller in the scene's order of objects.
    villager("peoplekill");
    GameObject* later = engine.createObject("Later");
    later->AddComponent<GameManager_Quarv>();
    villager("peoplekill");
    villager("peoplekill");
    frames(1);
    // People and both controllers are removed within this one call, and afterwards the static
    // instance must read as empty.
    engine.unloadScene();
    EXPECT_FALSE(GameManager_Quarv::instance);
}

}  // namespace
}  // namespace sj::test
