// The stick the bot holds: turn towards the goal, walk or run by how far off it is, swing
// round walls in the way (but not round what it chases), back off when it has got stuck.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "playtest/Steering.h"

namespace sj {
namespace {

TEST(TurnAngle, IsPositiveToTheRightAndWrapsRoundBehind) {
    struct Case {
        Vector3 to;
        float degrees;
    };
    for (const Case& c : {Case{{0, 0, 1}, 0}, Case{{1, 0, 0}, 90}, Case{{-1, 0, 0}, -90},
                          Case{{1, 0, 1}, 45}, Case{{-1, 0, -1}, -135}}) {
        EXPECT_NEAR(turnAngle({0, 0, 1}, c.to), c.degrees, 1e-3) << c.to.x << "," << c.to.z;
    }
    EXPECT_NEAR(std::fabs(turnAngle({0, 0, 1}, {0, 0, -1})), 180, 1e-3);
    // From a heading of -170 degrees to +170: 20 degrees to the left, not 340 to the right.
    EXPECT_NEAR(turnAngle({-0.1736f, 0, -0.9848f}, {0.1736f, 0, -0.9848f}), -20, 0.05);
}

class SteeringScene : public ::testing::Test {
protected:
    Engine engine;
    PhysicsWorld physics{engine};
    GameObject* croc = engine.createObject("Croc");  // at the origin, facing +z
    Steering steering;

    GameObject* wall(const Vector3& at, const Vector3& size) {
        GameObject* w = engine.createObject("Wall");
        w->transform().setPosition(at);
        w->AddComponent<BoxCollider>()->size = size;
        engine.frame(0.02);  // ray casts see colliders from the next physics step on
        return w;
    }
};

TEST_F(SteeringScene, TurnsWalksAndRunsByHowFarOffTheGoalIs) {
    struct Case {
        const char* what;
        Vector3 goal;
        float horizontal, vertical;
    };
    for (const Case& c : {Case{"dead ahead: run", {0, 0, 10}, 0, 1},
                          Case{"a little right: run and turn", {3, 0, 10}, 1, 1},
                          Case{"well to the left: walk and turn", {-10, 0, 2}, -1, 0.5f},
                          Case{"behind and close: turn on the spot", {1, 0, -5}, 1, 0},
                          Case{"behind and far: walk round", {-1, 0, -30}, -1, 0.5f}}) {
        Steering fresh;
        Stick s = fresh.toward(*croc, c.goal, nullptr, 0);
        EXPECT_EQ(s.horizontal, c.horizontal) << c.what;
        EXPECT_EQ(s.vertical, c.vertical) << c.what;
    }
}

TEST_F(SteeringScene, SwingsToTheFreerSideOfAWallButNotOfWhatItChases) {
    // A wall 3 m ahead that reaches further out to the left: the way round is to the right.
    GameObject* w = wall({-2, 1, 3}, {8, 2, 0.5f});
    Stick s = steering.toward(*croc, {0, 0, 12}, nullptr, 0);
    EXPECT_EQ(s.horizontal, 1);
    EXPECT_EQ(s.vertical, 0.5f);
    // The swing holds for a moment, then the goal counts again.
    EXPECT_EQ(steering.toward(*croc, {0, 0, 12}, nullptr, 0.3).horizontal, 1);

    // The same wall as the thing chased (a finish volume's wall, a victim): straight at it.
    Steering chaser;
    s = chaser.toward(*croc, {0, 0, 12}, w, 0);
    EXPECT_EQ(s.horizontal, 0);
    EXPECT_EQ(s.vertical, 1);
    // A goal short of the wall needs no swing either.
    Steering shortOfIt;
    EXPECT_EQ(shortOfIt.toward(*croc, {0, 0, 2}, nullptr, 0).vertical, 1);
}

TEST_F(SteeringScene, BacksOffWhenItHasNotMovedForAWhile) {
    const Vector3 goal{0, 0, 20};
    double now = 0;
    for (; now < 1.4; now += 0.1) EXPECT_EQ(steering.toward(*croc, goal, nullptr, now).vertical, 1) << now;
    Stick s{};
    for (; now < 1.7; now += 0.1) s = steering.toward(*croc, goal, nullptr, now);
    EXPECT_EQ(s.vertical, -1);
    EXPECT_NE(s.horizontal, 0);
    // Moving again: no more backing off once the short reverse is over.
    croc->transform().setPosition({0, 0, 3});
    for (; now < 3.0; now += 0.1) s = steering.toward(*croc, goal, nullptr, now);
    EXPECT_EQ(s.vertical, 1);
}

}  // namespace
}  // namespace sj
