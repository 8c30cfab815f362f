/*
 * Checks how rigid bodies move: by targets, pushes, velocity, gravity and direct placement. A test
 * builds its objects with the fixture's helpers, gives its orders and then runs physics steps of
 * 0.02 s, since targets and forces take effect in a step and not when they are set. Expected
 * values are worked out by hand from that step length. The last test builds its own engine and
 * world twice and compares the results bit for bit.
 */
#include <cmath>

#include "PhysicsTestKit.h"
#include "platform/core/TimeState.h"
#include "platform/physics/Physics.h"

namespace sj::test {
namespace {

using BodyMotion = PhysicsTest;

// Steers like the player controller: each rule sets a target from the position at the
// start of the step, and the later rule (forward) is the one that counts.
class Steer : public Component {
public:
    float speed = 5;
    void FixedUpdate() override {
        // The position is read once, before either target is set, so both targets start from the
        // same point.
        auto* rb = GetComponent<Rigidbody>();
        Vector3 p = rb->position();
        Vector3 f = transform().forward();
        float dt = Time::deltaTime();
        rb->MovePosition(p - f * speed * dt);
        rb->MovePosition(p + f * speed * dt);
    }
};

// The parameter says whether the body is kinematic; targets must work the same way for both kinds.
class Targets : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

// Ten steps at speed 5 cover 10 * 5 * 0.02 = 1 unit along z. If the backward and forward targets
// added up, the body would stay at 0.
TEST_P(Targets, TheLastTargetOfAStepWinsAndTargetsDoNotAddUp) {
    GameObject* croc = object("Croc", {0, 0, 0});
    auto* rb = body(croc, GetParam());
    capsule(croc, 0.5f, 2.0f);
    croc->AddComponent<Steer>();
    steps(10);
    Vector3 p = croc->transform().position();
    EXPECT_NEAR(p.z, 10 * 5 * 0.02f, 1e-4f);
    EXPECT_NEAR(p.x, 0, 1e-6f);
    EXPECT_NEAR(p.y, 0, 1e-6f);

    // Steer sets targets in every fixed update and would replace the ones set by hand below.
    croc->GetComponent<Steer>()->SetEnabled(false);
    rb->MovePosition({4, 0, 0});
    // Added together the two targets would give (2, 1, 0); only the last one may count.
    rb->MovePosition({-2, 1, 0});
    steps();
    EXPECT_EQ(rb->position(), (Vector3{-2, 1, 0}));
    steps();  // no target: it stays
    EXPECT_EQ(rb->position(), (Vector3{-2, 1, 0}));
}

TEST_P(Targets, RotationTargetsTurnTheBody) {
    GameObject* croc = object("Croc", {0, 0, 0});
    auto* rb = body(croc, GetParam());
    capsule(croc, 0.5f, 2.0f);
    rb->MoveRotation(Quaternion::Euler(0, 30, 0));
    // The angles must not add up either: 30 and then 90 ends at 90, not at 120.
    rb->MoveRotation(Quaternion::Euler(0, 90, 0));
    steps();
    EXPECT_NEAR(Quaternion::Angle(rb->rotation(), Quaternion::Euler(0, 90, 0)), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Targets, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Kinematic" : "Dynamic"; });

struct Push {
    const char* name;
    ForceMode mode;
    float mass;
    float velocityChange;  // from a push of 10 along x
};

class Pushes : public PhysicsTest, public ::testing::WithParamInterface<Push> {};

// Force is scaled by step and divided by mass, Acceleration only scaled by step, Impulse only
// divided by mass, and VelocityChange taken as it is. With mass 4 a push of 10 gives 0.05, 0.2,
// 2.5 and 10.
TEST_P(Pushes, ChangeTheVelocityByModeStepAndMassOnce) {
    GameObject* o = object("Crate", {0, 0, 0});
    auto* rb = body(o, false);
    rb->mass = GetParam().mass;
    box(o, {1, 1, 1});
    rb->AddForce({10, 0, 0}, GetParam().mode);
    steps();
    const float dv = GetParam().velocityChange;
    EXPECT_NEAR(rb->velocity().x, dv, 1e-5f);
    // The new velocity already moves the body in the same step: the impulse's 2.5 gives 0.05
    // units.
    EXPECT_NEAR(o->transform().position().x, dv * 0.02f, 1e-5f);
    steps();  // the push was used up
    EXPECT_NEAR(rb->velocity().x, dv, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Physics, Pushes,
                         ::testing::Values(Push{"ForceLight", ForceMode::Force, 1, 10 * 0.02f},
                                           Push{"ForceHeavy", ForceMode::Force, 4, 10 * 0.02f / 4},
                                           Push{"Acceleration", ForceMode::Acceleration, 4, 10 * 0.02f},
                                           Push{"Impulse", ForceMode::Impulse, 4, 10.0f / 4},
                                           Push{"VelocityChange", ForceMode::VelocityChange, 4, 10}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BodyMotion, AForceAddedEveryFramePushesMoreWhenMoreFramesRunPerStep) {
    // The bite's upward push is added once per frame: at 100 frames per second two frames
    // fall into one physics step and the push doubles.
    GameObject* o = object("Croc", {0, 0, 0});
    auto* rb = body(o, false);
    rb->mass = 2;
    capsule(o, 0.5f, 2.0f);
    rb->AddForce({0, 100, 0});
    // Half a step has passed, so the first push has to wait, unspent, for the second frame.
    engine.frame(0.01);  // no physics step yet
    EXPECT_EQ(rb->velocity().y, 0.0f);
    rb->AddForce({0, 100, 0});
    engine.frame(0.01);
    // Both pushes count over the whole step: 2 * 100 * 0.02 / 2 = 2.
    EXPECT_NEAR(rb->velocity().y, 2 * 100 * 0.02f / 2, 1e-5f);
}

TEST_F(BodyMotion, KinematicBodiesIgnoreForces) {
    GameObject* o = object("Post", {0, 0, 0});
    auto* rb = body(o, true);
    box(o, {1, 1, 1});
    // On a dynamic body this would mean a speed of 100 and 6 units of travel in three steps.
    rb->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    steps(3);
    EXPECT_EQ(o->transform().position(), Vector3::zero());
}

TEST_F(BodyMotion, DragAndGravityActEveryStep) {
    GameObject* slow = object("Slow", {0, 0, 0});
    auto* rbSlow = body(slow, false);
    rbSlow->drag = 10;  // what the finish volume's unused step would set
    sphere(slow, 0.5f);
    rbSlow->setVelocity({10, 0, 0});
    // Ten units away along z, so the two spheres cannot touch and disturb each other's velocity.
    GameObject* falling = object("Falling", {0, 0, 10});
    auto* rbFall = body(falling, false, true);
    sphere(falling, 0.5f);
    steps();
    // Drag divides the velocity by 1 + drag * step, here 1 + 10 * 0.02 = 1.2, which leaves about
    // 8.33. Multiplying by 1 - 0.2 would leave 8.
    EXPECT_NEAR(rbSlow->velocity().x, 10 / 1.2f, 1e-4f);
    EXPECT_NEAR(rbFall->velocity().y, -9.81f * 0.02f, 1e-5f);
    Physics::setGravity({0, -20, 0});
    steps();
    EXPECT_NEAR(rbFall->velocity().y, -9.81f * 0.02f - 20 * 0.02f, 1e-4f);
    EXPECT_NEAR(rbSlow->velocity().y, 0, 1e-6f);  // useGravity off
}

TEST_F(BodyMotion, FrozenRotationAxesStayLocked) {
    GameObject* o = object("Croc", {0, 0, 0});
    auto* rb = body(o, false);
    rb->freezeRotationX = rb->freezeRotationZ = true;
    capsule(o, 0.5f, 2.0f);
    // Only the turn about y may survive: 2 radians per second over 0.1 s is roughly 11 degrees,
    // well above the 5 asked for below.
    rb->setAngularVelocity({1, 2, 3});
    steps(5);
    Vector3 up = o->transform().up();
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    EXPECT_GT(Quaternion::Angle(o->transform().rotation(), Quaternion::identity()), 5.0f);
}

TEST_F(BodyMotion, AKinematicBodyMovedByTargetsShovesDynamicBodies) {
    GameObject* pusher = object("Pusher", {-2, 0, 0});
    auto* rbPusher = body(pusher, true);
    box(pusher, {1, 1, 1});
    GameObject* ball = object("Ball", {0, 0, 0});
    auto* rbBall = body(ball, false);
    sphere(ball, 0.5f);
    // The pusher ends at -2 + 25 * 0.1 = 0.5 with its front face at x = 1, so a ball of radius 0.5
    // that was not passed through has its centre near 1.5 or beyond.
    for (int i = 1; i <= 25; ++i) {
        rbPusher->MovePosition({-2 + 0.1f * i, 0, 0});
        steps();
    }
    EXPECT_NEAR(pusher->transform().position().x, 0.5f, 1e-5f);
    EXPECT_GT(ball->transform().position().x, 1.0f);
    EXPECT_GT(rbBall->velocity().x, 0.0f);
    EXPECT_NEAR(rbPusher->velocity().x, 0.1f / 0.02f, 1e-3f);
}

// The first step settles the body at its old place. A later write, through the transform or the
// body, must win over that pose and not be overwritten by it.
TEST_F(BodyMotion, WritingTheTransformTeleportsABody) {
    GameObject* o = object("Ball", {0, 0, 0});
    auto* rb = body(o, false);
    sphere(o, 0.5f);
    steps();
    o->transform().setPosition({3, 0, 0});
    steps();
    EXPECT_EQ(o->transform().position(), (Vector3{3, 0, 0}));
    rb->setPosition({-3, 1, 0});
    steps();
    EXPECT_EQ(rb->position(), (Vector3{-3, 1, 0}));
}

// A small busy scene: bodies falling on each other and a sweeping kinematic bar.
std::vector<Vector3> runBusyScene() {
    Engine engine;
    PhysicsWorld physics(engine);
    GameObject* g = engine.createObject("Ground");
    g->transform().setPosition({0, -0.5f, 0});
    g->AddComponent<BoxCollider>()->size = {30, 1, 30};
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject* o = engine.createObject(std::string("B").append(std::to_string(i)));
        const float f = static_cast<float>(i);
        // The small sideways offsets keep the pile from balancing in one column: body 5 starts at
        // (0.6, 6.5, 0.2).
        o->transform().setPosition({0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * f,
                                    0.2f * static_cast<float>(i % 2)});
        o->AddComponent<Rigidbody>();
        if (i % 2) o->AddComponent<SphereCollider>();
        else o->AddComponent<CapsuleCollider>();
        bodies.push_back(o);
    }
    GameObject* bar = engine.createObject("Bar");
    bar->transform().setPosition({-6, 0.5f, 0});
    auto* rbBar = bar->AddComponent<Rigidbody>();
    rbBar->isKinematic = true;
    bar->AddComponent<BoxCollider>()->size = {0.5f, 1, 6};
    for (int i = 0; i < 200; ++i) {
        // The bar moves 0.05 per step, a speed of 2.5, and gets from x = -6 to 3.95 in the 200
        // steps.
        rbBar->MovePosition({-6 + 0.05f * static_cast<float>(i), 0.5f, 0});
        engine.frame(0.02);
    }
    std::vector<Vector3> out;
    for (GameObject* o : bodies) out.push_back(o->transform().position());
    return out;
}

TEST(PhysicsDeterminism, TheSameSceneGivesTheSamePosesToTheLastBit) {
    std::vector<Vector3> first = runBusyScene();
    std::vector<Vector3> second = runBusyScene();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << "body " << i;
        // Equality alone would accept two runs that both flew off to the same infinity.
        EXPECT_TRUE(std::isfinite(first[i].x) && std::isfinite(first[i].y));
    }
    // Something really happened: the bar swept the stack over.
    EXPECT_GT(first.back().x, 0.5f);
}

}  // namespace
}  // namespace sj::test
