// The HUD's pointer to the current objective's targets, in the shipped mode-0 scene: an
// arrow on the side the player has to turn to, none while the target is ahead, none
// before the objectives start, during the fade between them and once the level is won.
#include <gtest/gtest.h>

#include "GameplaySceneKit.h"
#include "creature/EnemyAttackAI.h"
#include "level_play/ObjectiveCompass.h"
#include "platform/physics/Rigidbody.h"

namespace sj::test {
namespace {

TEST(ObjectiveCompass, TurnTowardsIsPositiveToTheRight) {
    struct Case {
        Vector3 forward, to;
        float turn;
    } cases[] = {{{0, 0, 1}, {0, 0, 10}, 0},    {{0, 0, 1}, {10, 0, 10}, 45}, {{0, 0, 1}, {-10, 0, 0}, -90},
                 {{1, 0, 0}, {0, 0, 10}, -90}, {{1, 0, 0}, {0, 0, -10}, 90}, {{0, 0, -1}, {3, 5, -10}, -16.70f}};
    for (const Case& c : cases)
        EXPECT_NEAR(ObjectiveCompass::TurnTowards({0, 0, 0}, c.forward, c.to), c.turn, 0.01f) << c.to.x << "," << c.to.z;
}

struct Arrows {
    GameplayScene& g;
    std::string shown() const {
        const bool l = g.shown("Canvas/TargetHint/Left"), r = g.shown("Canvas/TargetHint/Right");
        return l && r ? "both" : l ? "left" : r ? "right" : "none";
    }
    // Turns the player animal to face `yaw` degrees and lets a frame draw the HUD.
    std::string facing(float yaw) {
        g.player()->transform().setRotation(Quaternion::Euler(0, yaw, 0));
        g.frames(1);
        return shown();
    }
};

TEST(ObjectiveCompass, PointsAtThePeopleThenTheBoarAndGoesWithTheLevel) {
    GameplayScene g;
    Prefs::SetInt("Level", 5);
    Prefs::SetInt("UnlockedLevel0", 5);
    g.load();
    Arrows arrows{g};
    g.run(2);
    EXPECT_EQ(arrows.facing(90), "none") << "nothing to point at before the objectives start";
    g.run(4);
    g.tap("Canvas/MissionPanel/OkButton");
    EXPECT_EQ(arrows.facing(90), "none") << "hidden under the fade";
    g.run(2.5);
    // The fishermen walk down the lane ahead (+z) of the crocodile's spawn.
    struct Case {
        float yaw;
        const char* arrow;
    } people[] = {{0, "none"}, {20, "none"}, {90, "left"}, {-90, "right"}, {-40, "right"}};
    for (const Case& c : people) EXPECT_EQ(arrows.facing(c.yaw), c.arrow) << c.yaw;
    g.tap("Canvas/PauseButton");
    EXPECT_EQ(arrows.facing(90), "none") << "the pause panel stops the game";
    g.tap("Canvas/PausePanel/ResumeButton");
    EXPECT_EQ(arrows.facing(90), "left");

    for (GameObject* person : g.people()) person->GetComponent<HealthManager>()->AplyDamage(100);
    g.frames(1);
    EXPECT_EQ(arrows.facing(90), "none") << "hidden under the fade";
    g.run(2.5);
    // The boar waits up the lane, beside the rock: now the only target.
    g.player()->GetComponent<Rigidbody>()->setPosition({-38, 0.05f, 40});
    g.frames(1);
    Case boar[] = {{0, "left"}, {-90, "none"}, {180, "right"}};
    for (const Case& c : boar) EXPECT_EQ(arrows.facing(c.yaw), c.arrow) << c.yaw;

    GameObject* fighter = g.find("Levels/Level5/Boar0");
    fighter->GetComponent<EnemyAttackAI>()->MyDamage(100);
    fighter->GetComponent<HealthManager>()->AplyDamage(100);
    EXPECT_EQ(arrows.facing(0), "none") << "the level is won";
}

TEST(ObjectiveCompass, PointsAtAFinishVolumeUntilItIsReached) {
    GameplayScene g;
    Prefs::SetInt("Level", 1);
    Prefs::SetInt("UnlockedLevel0", 1);
    g.load();
    Arrows arrows{g};
    g.run(6);
    g.tap("Canvas/MissionPanel/OkButton");
    g.run(2.5);
    for (GameObject* person : g.people()) person->GetComponent<HealthManager>()->AplyDamage(100);
    g.run(2.5);
    // The hut's flag is ahead (+z) of the spawn point.
    EXPECT_EQ(arrows.facing(-90), "right");
    EXPECT_EQ(arrows.facing(0), "none");
    g.player()->GetComponent<Rigidbody>()->setPosition({0, 0.05f, 54});
    g.run(0.5);
    EXPECT_EQ(arrows.facing(-90), "none") << "reached";
}

}  // namespace
}  // namespace sj::test
