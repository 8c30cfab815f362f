/*
 * Changes colliders and their owners while the world is running and checks when the change counts.
 * Shape, size and scale changes are judged by the trigger events that the next step returns, or by
 * raycasts against the moved shapes. Adding or disabling a body changes a collider's owner at
 * once, whereas a new parent is only noticed in the following step.
 */
#include "PhysicsTestKit.h"
#include "platform/physics/Physics.h"

namespace sj::test {
namespace {

using ColliderChanges = PhysicsTest;

// What one step reports when the ball comes in: both sides get their enter first, and the first
// stay follows in the same step.
const Journal kEnter{"Zone:Enter(Ball)", "Ball:Enter(Zone)", "Zone:Stay(Ball)", "Ball:Stay(Zone)"};

TEST_F(ColliderChanges, AMovedCapsuleCentreChangesWhatItTouches) {
    // The body trigger script lifts the player's capsule centre to water height and back.
    zone("Land", {0, 0, 0}, {4, 1, 4});
    zone("Water", {0, 10, 0}, {4, 1, 4});
    GameObject* croc = object("Croc", {0, 0, 0});
    body(croc, true);
    auto* cap = capsule(croc, 0.5f, 2.0f);
    // Uses up the enter of "Land", so that the exit below has something to end.
    steps();

    cap->center = {0, 10, 0};
    // The object itself stays at the origin; only the shape is lifted by 10. The old zone's exit
    // comes before the new zone's enter.
    EXPECT_EQ(step(), (Journal{"Land:Exit(Croc)", "Water:Enter(Croc)", "Water:Stay(Croc)"}));
    EXPECT_EQ(step(), (Journal{"Water:Stay(Croc)"}));
    cap->center = {0, 0, 0};
    EXPECT_EQ(step(), (Journal{"Water:Exit(Croc)", "Land:Enter(Croc)", "Land:Stay(Croc)"}));
}

TEST_F(ColliderChanges, SizeAndScaleChangesCountFromTheNextStep) {
    zone("Zone", {5, 0, 0}, {1, 1, 1});  // near face at x = 4.5
    GameObject* b = ball("Ball", {0, 0, 0});
    auto* s = b->GetComponent<SphereCollider>();
    EXPECT_TRUE(step().empty());
    s->radius = 4.8f;
    EXPECT_EQ(step(), kEnter);
    s->radius = 2.5f;
    EXPECT_EQ(step(), (Journal{"Zone:Exit(Ball)", "Ball:Exit(Zone)"}));
    b->transform().setLocalScale({2, 2, 2});  // a radius of 5 in the world
    EXPECT_EQ(step(), kEnter);
}

TEST_F(ColliderChanges, ChildCollidersMoveWithTheirBodyAsOneCompound) {
    GameObject* player = object("Player", {0, 0, 0});
    auto* rb = body(player, false);
    auto* trunk = capsule(player, 0.5f, 2.0f);
    GameObject* head = object("Head", {0, 0, 2}, &player->transform());
    auto* skull = sphere(head, 0.5f);
    EXPECT_EQ(trunk->attachedRigidbody(), rb);
    EXPECT_EQ(skull->attachedRigidbody(), rb);

    rb->MovePosition({10, 0, 0});
    rb->MoveRotation(Quaternion::Euler(0, 90, 0));  // the head now points along +x
    steps();
    // The head keeps its local offset of 2 along the body's forward axis: 10 + 2 = 12. Its sphere
    // then ends at x = 12.5, where the ray from the right hits.
    EXPECT_NEAR(head->transform().position().x, 12.0f, 1e-4f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, skull);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.gameObject, head);
    // A hit names the collider's own object but the transform of the body that owns it.
    EXPECT_EQ(hit.transform, &player->transform());
    EXPECT_NEAR(hit.point.x, 12.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, trunk);
}

TEST_F(ColliderChanges, AColliderAddedBeforeItsBodyJoinsIt) {
    GameObject* o = object("Crate", {0, 0, 0});
    auto* c = box(o, {1, 1, 1});
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    auto* rb = body(o, false);
    EXPECT_EQ(c->attachedRigidbody(), rb);
    rb->setVelocity({1, 0, 0});
    steps(10);
    // Speed 1 over 10 steps of 0.02 s; the ray further down is aimed at this x.
    EXPECT_NEAR(o->transform().position().x, 0.2f, 1e-4f);
    rb->SetEnabled(false);  // the body leaves: the collider stays, static
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0.2f, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

// Only enabled bodies count as owners: with the inner one disabled, the leaf falls to the outer
// one without a step in between.
TEST_F(ColliderChanges, ACollidersOwnerIsTheNearestBodyAbove) {
    GameObject* outer = object("Outer", {0, 0, 0});
    auto* outerBody = body(outer, true);
    GameObject* inner = object("Inner", {0, 0, 0}, &outer->transform());
    auto* innerBody = body(inner, true);
    GameObject* leaf = object("Leaf", {0, 0, 0}, &inner->transform());
    auto* c = sphere(leaf, 0.5f);
    EXPECT_EQ(c->attachedRigidbody(), innerBody);
    inner->GetComponent<Rigidbody>()->SetEnabled(false);
    EXPECT_EQ(c->attachedRigidbody(), outerBody);
    leaf->transform().SetParent(nullptr);  // noticed at the next step
    steps();
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace sj::test
