/*
 * Checks which contact events solid colliders raise, in what order, and what each side is told.
 * Listeners write touches and untouches into a shared journal; step() gives the events of a single
 * step, while the journal itself is read where a whole run matters. Shapes are placed to overlap
 * by a known small depth, so points, normals and expected events follow from simple sums.
 */
#include <cmath>

#include "PhysicsTestKit.h"

namespace sj::test {
namespace {

using ContactEvents = PhysicsTest;

TEST_F(ContactEvents, StartAndEndReachBothObjectsWithTheOtherSide) {
    GameObject* g = object("Ground", {0, -0.5f, 0});
    auto* groundBox = box(g, {20, 1, 20});  // top face at y = 0
    auto* groundLog = listen(g);
    // With radius 0.5 the ball already reaches 0.05 below the ground's top, so the very first step
    // reports the touch.
    GameObject* ball = object("Ball", {0, 0.45f, 0});
    auto* rb = body(ball, false);
    auto* ballSphere = sphere(ball, 0.5f);
    auto* ballLog = listen(ball);
    rb->setVelocity({0, -1, 0});

    EXPECT_EQ(step(), (Journal{"Ground:Touch(Ball)", "Ball:Touch(Ground)"}));
    const Collision& seenByBall = ballLog->lastEnter;
    EXPECT_EQ(seenByBall.collider, groundBox);
    EXPECT_EQ(seenByBall.thisCollider, ballSphere);
    EXPECT_EQ(seenByBall.gameObject, g);
    EXPECT_EQ(seenByBall.rigidbody, nullptr);
    EXPECT_EQ(seenByBall.transform, &g->transform());
    ASSERT_GT(seenByBall.contactCount(), 0);
    EXPECT_NEAR(seenByBall.GetContact(0).point.y, 0.0f, 1e-3f);
    EXPECT_NEAR(seenByBall.GetContact(0).normal.y, 1.0f, 1e-3f);  // from the ground up to the ball
    EXPECT_LT(seenByBall.GetContact(0).separation, 0.0f);
    // Each side sees its own velocity minus the other's: -1 - 0 for the ball, 0 - (-1) = 1 for the
    // ground.
    EXPECT_NEAR(seenByBall.relativeVelocity.y, -1.0f, 1e-4f);

    const Collision& seenByGround = groundLog->lastEnter;
    EXPECT_EQ(seenByGround.collider, ballSphere);
    EXPECT_EQ(seenByGround.rigidbody, rb);
    EXPECT_EQ(seenByGround.transform, &ball->transform());
    ASSERT_GT(seenByGround.contactCount(), 0);
    EXPECT_NEAR(seenByGround.GetContact(0).normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(seenByGround.GetContact(0).point.y, -0.05f, 2e-3f);  // the ball's lowest point
    EXPECT_NEAR(seenByGround.relativeVelocity.y, 1.0f, 1e-4f);

    EXPECT_TRUE(step().empty());  // touching on: no second enter
    // Lifts the ball well clear, which ends the contact; the exit still names the other collider
    // but carries no contact points.
    rb->MovePosition({0, 3, 0});
    EXPECT_EQ(step(), (Journal{"Ground:Untouch(Ball)", "Ball:Untouch(Ground)"}));
    EXPECT_EQ(ballLog->lastExit.collider, groundBox);
    EXPECT_EQ(ballLog->lastExit.contactCount(), 0);
    EXPECT_TRUE(step().empty());
}

TEST_F(ContactEvents, ABodyRestingUnderGravityTouchesOnceWithoutFlicker) {
    GameObject* g = object("Ground", {0, -0.5f, 0});
    box(g, {20, 1, 20});
    GameObject* croc = object("Croc", {0, 1.5f, 0});
    auto* rb = body(croc, false, true);
    // Without the locks the capsule could tip over and would not rest at the height checked below.
    rb->freezeRotationX = rb->freezeRotationZ = true;
    capsule(croc, 0.5f, 2.0f);
    listen(croc);
    // Three seconds, far longer than the fall of 0.5 units. Any flicker while resting would add
    // further entries to the journal.
    steps(150);
    EXPECT_EQ(journal, (Journal{"Croc:Touch(Ground)"}));
    // Half the capsule's height of 2 above the ground at y = 0.
    EXPECT_NEAR(croc->transform().position().y, 1.0f, 0.02f);  // standing on its capsule end
}

// "Player" has no collider of its own and hears of the contact only as the owner of the body. The
// rock is told of the jaw, the object that carries the collider, and not of the player.
TEST_F(ContactEvents, ChildColliderContactsReachTheBodysObjectToo) {
    GameObject* g = object("Rock", {5, 0, 0});
    box(g, {1, 1, 1});
    listen(g);
    GameObject* player = object("Player", {0, 0, 0});
    auto* rb = body(player, false);
    listen(player);
    GameObject* jaw = object("Jaw", {1, 0, 0}, &player->transform());
    sphere(jaw, 0.5f);
    listen(jaw);
    steps();
    // The jaw's centre comes to 3.1 + 1 = 4.1 and its surface to 4.6, just past the rock's face at
    // 4.5.
    rb->MovePosition({3.1f, 0, 0});  // the jaw, one unit ahead, reaches into the rock
    EXPECT_EQ(step(), (Journal{"Rock:Touch(Jaw)", "Jaw:Touch(Rock)", "Player:Touch(Rock)"}));
}

// Which solid pairs report contacts: at least one of the two on a dynamic body.
struct SolidPair {
    const char* name;
    int first, second;  // 0 = static, 1 = kinematic, 2 = dynamic
    bool reports;
};

class SolidPairs : public PhysicsTest, public ::testing::WithParamInterface<SolidPair> {};

TEST_P(SolidPairs, ReportOnlyWithADynamicBody) {
    // Kind 0 gets a collider without a body, which makes it static.
    auto make = [&](const char* name, int kind, float x) {
        GameObject* o = object(name, {x, 0, 0});
        if (kind > 0) body(o, kind == 1);
        box(o, {1, 1, 1});
        listen(o);
    };
    make("A", GetParam().first, 0);
    // Boxes one unit wide at a distance of 0.9 overlap by 0.1 in each case, so a missing report
    // can only come from the kinds of the two bodies.
    make("B", GetParam().second, 0.9f);
    Journal seen = step();
    if (GetParam().reports)
        EXPECT_EQ(seen, (Journal{"A:Touch(B)", "B:Touch(A)"}));
    else
        EXPECT_TRUE(seen.empty());
}

// The six cases cover each pairing of the three kinds once. The names become part of the test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Physics, SolidPairs,
                         ::testing::Values(SolidPair{"StaticStatic", 0, 0, false},
                                           SolidPair{"KinematicStatic", 1, 0, false},
                                           SolidPair{"KinematicKinematic", 1, 1, false},
                                           SolidPair{"DynamicStatic", 2, 0, true},
                                           SolidPair{"DynamicKinematic", 2, 1, true},
                                           SolidPair{"DynamicDynamic", 2, 2, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace sj::test
