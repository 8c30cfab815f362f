#include <functional>

#include "PhysicsTestKit.h"
#include "platform/physics/Physics.h"

namespace sj::test {
namespace {

using TriggerEvents = PhysicsTest;

const Journal kStays{"Zone:Stay(Ball)", "Ball:Stay(Zone)"};
const Journal kEnter{"Zone:Enter(Ball)", "Ball:Enter(Zone)", "Zone:Stay(Ball)", "Ball:Stay(Zone)"};

TEST_F(TriggerEvents, EnterOnceStayEveryStepExitOnceOnBothObjects) {
    zone("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* ball = this->ball("Ball", {-5, 0, 0});
    auto* rb = ball->GetComponent<Rigidbody>();

    EXPECT_TRUE(step().empty());
    rb->MovePosition({-1.2f, 0, 0});  // the ball's edge just inside
    EXPECT_EQ(step(), kEnter);
    rb->MovePosition({0, 0, 0});
    EXPECT_EQ(step(), kStays);
    EXPECT_EQ(step(), kStays);  // resting inside: a stay in every step
    rb->MovePosition({5, 0, 0});
    EXPECT_EQ(step(), (Journal{"Zone:Exit(Ball)", "Ball:Exit(Zone)"}));
    EXPECT_TRUE(step().empty());
}

TEST_F(TriggerEvents, BoundingBoxOverlapAloneIsNoEnter) {
    // The ball sits in the corner region of the zone's bounding box but outside the sphere.
    GameObject* z = object("Zone", {0, 0, 0});
    sphere(z, 2.0f, true);
    listen(z);
    ball("Ball", {1.9f, 1.9f, 0}, 0.3f);
    EXPECT_TRUE(step().empty());
}

TEST_F(TriggerEvents, ChildColliderAlsoReportsToItsBodysObject) {
    zone("Zone", {10, 0, 0}, {2, 2, 2});
    GameObject* player = object("Player", {0, 0, 0});
    auto* rb = body(player, true);
    listen(player);
    GameObject* bodyTrigger = object("Body", {0, 0, 0}, &player->transform());
    sphere(bodyTrigger, 0.5f, true);
    listen(bodyTrigger);
    steps();

    rb->MovePosition({10, 0, 0});
    EXPECT_EQ(step(), (Journal{"Zone:Enter(Body)", "Body:Enter(Zone)", "Player:Enter(Zone)",
                               "Zone:Stay(Body)", "Body:Stay(Zone)", "Player:Stay(Zone)"}));
}

TEST_F(TriggerEvents, StaticCollidersNeverReportToEachOther) {
    zone("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* rock = object("Rock", {0, 0, 0});
    box(rock, {1, 1, 1});
    listen(rock);
    GameObject* pad = object("Pad", {0.5f, 0, 0});
    box(pad, {1, 1, 1}, true);
    listen(pad);
    EXPECT_TRUE(step().empty());
}

TEST_F(TriggerEvents, TriggerVolumesSeeEachOther) {
    zone("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* ball = object("Ball", {0, 0, 0});
    body(ball, true);
    sphere(ball, 0.5f, true);
    listen(ball);
    EXPECT_EQ(step(), kEnter);
}

TEST_F(TriggerEvents, DisabledComponentsAreStillTold) {
    GameObject* z = zone("Zone", {0, 0, 0}, {2, 2, 2});
    z->GetComponent<EventLog>()->SetEnabled(false);
    ball("Ball", {0, 0, 0});
    EXPECT_EQ(step(), kEnter);
}

// Switching a collider or its object off forgets its pairs on both sides without an exit;
// switched on again while still inside, it enters anew.
struct Toggle {
    const char* name;
    std::function<void(GameObject* zone, GameObject* ball, bool on)> set;
};

class TriggerToggles : public PhysicsTest, public ::testing::WithParamInterface<Toggle> {};

TEST_P(TriggerToggles, NoExitWhileOffAndAFreshEnterWhenBackInside) {
    using ::testing::UnorderedElementsAreArray;
    GameObject* z = zone("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* b = ball("Ball", {0, 0, 0});
    EXPECT_EQ(step(), kEnter);

    GetParam().set(z, b, false);
    EXPECT_TRUE(step().empty());
    EXPECT_TRUE(step().empty());

    // Back in the world it counts as the later one, so the two sides may swap turns.
    GetParam().set(z, b, true);
    Journal back = step();
    ASSERT_EQ(back.size(), 4u);
    EXPECT_THAT(Journal(back.begin(), back.begin() + 2),
                UnorderedElementsAreArray({"Zone:Enter(Ball)", "Ball:Enter(Zone)"}));
    EXPECT_THAT(Journal(back.begin() + 2, back.end()), UnorderedElementsAreArray(kStays));
    EXPECT_THAT(step(), UnorderedElementsAreArray(kStays));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerToggles,
    ::testing::Values(
        Toggle{"DeactivateBall", [](GameObject*, GameObject* b, bool on) { b->SetActive(on); }},
        Toggle{"DeactivateZone", [](GameObject* z, GameObject*, bool on) { z->SetActive(on); }},
        Toggle{"DisableBallCollider",
               [](GameObject*, GameObject* b, bool on) { b->GetComponent<Collider>()->SetEnabled(on); }},
        Toggle{"DisableZoneCollider",
               [](GameObject* z, GameObject*, bool on) { z->GetComponent<Collider>()->SetEnabled(on); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TriggerEvents, OffAndOnBeforeTheNextStepGivesANewEnterAndNoExit) {
    zone("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* b = ball("Ball", {0, 0, 0});
    EXPECT_EQ(step(), kEnter);
    b->SetActive(false);
    b->SetActive(true);
    EXPECT_EQ(step(), kEnter);
}

TEST_F(TriggerEvents, RemovedObjectsAreForgottenWithoutCallbacks) {
    zone("Zone", {0, 0, 0}, {2, 2, 2});
    GameObject* b = ball("Ball", {0, 0, 0});
    GameObject* other = ball("Other", {0.5f, 0, 0});
    steps();
    Destroy(b);
    Destroy(other->GetComponent<Collider>());
    steps();  // the removals fall due in this frame
    // No exit to the zone, nothing from or about the removed ball, and Other, without its
    // only collider, is out of the zone silently too.
    EXPECT_TRUE(step().empty());
}

TEST_F(TriggerEvents, RemovingTheZoneSendsNoExitToWhatWasInside) {
    GameObject* z = zone("Zone", {0, 0, 0}, {2, 2, 2});
    ball("Ball", {0, 0, 0});
    steps();
    Destroy(z);
    steps();
    EXPECT_TRUE(step().empty());
}

// Records the tag of the other object as each stay sees it.
class TagReader : public Component {
public:
    std::vector<std::string> seen;
    void OnTriggerStay(Collider& other) override { seen.push_back(other.gameObject().tag); }
};

TEST_F(TriggerEvents, RetaggingIsSeenAtTheNextStayWithoutExitOrEnter) {
    GameObject* z = zone("Zone", {0, 0, 0}, {2, 2, 2});
    auto* reader = z->AddComponent<TagReader>();
    GameObject* b = ball("Ball", {0, 0, 0});
    b->tag = "Player";
    EXPECT_EQ(step(), kEnter);
    b->tag = "Untagged";  // the invisibility power-up does this
    EXPECT_EQ(step(), kStays);
    b->tag = "Player";
    EXPECT_EQ(step(), kStays);
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"Player", "Untagged", "Player"}));
}

// Picks itself up on the first enter, as a coin does.
class Pickup : public Component {
public:
    void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
};

TEST_F(TriggerEvents, ACallbackThatSwitchesAColliderOffCancelsItsRemainingEvents) {
    GameObject* coin = zone("Coin", {0, 0, 0}, {2, 2, 2});
    coin->AddComponent<Pickup>();
    ball("Ball", {0, 0, 0});
    EXPECT_EQ(step(), (Journal{"Coin:Enter(Ball)"}));
    EXPECT_TRUE(step().empty());
}

TEST_F(TriggerEvents, AZoneTurnedSolidLosesItsPairsWithoutExitAndStartsContacts) {
    // An enemy's attack zone becomes solid when the enemy is beaten.
    GameObject* enemy = object("Enemy", {0, 0, 0});
    body(enemy, true);
    auto* attackZone = sphere(enemy, 1.5f, true);
    listen(enemy);
    GameObject* player = object("Player", {1.0f, 0, 0});
    body(player, false);
    capsule(player, 0.5f, 2.0f);
    listen(player);
    EXPECT_EQ(step(), (Journal{"Enemy:Enter(Player)", "Player:Enter(Enemy)", "Enemy:Stay(Player)",
                               "Player:Stay(Enemy)"}));

    attackZone->isTrigger = false;
    EXPECT_EQ(step(), (Journal{"Player:Touch(Enemy)", "Enemy:Touch(Player)"}));
}

}  // namespace
}  // namespace sj::test

namespace sj::test {
namespace {

// Overlap between the convex shapes, just inside and just outside touching. Box edges are
// rounded by Bullet's collision margin (0.04), so a box corner reaches a little less far.
enum class Shape { Box, TurnedBox, Sphere, Capsule, LyingCapsule };

struct Placement {
    const char* name;
    Shape zone, mover;
    Vector3 offset;  // of the mover from the zone
    bool inside;
};

class TriggerOverlaps : public PhysicsTest, public ::testing::WithParamInterface<Placement> {
protected:
    void shape(GameObject* o, Shape s, bool trigger) {
        switch (s) {
            case Shape::Box: box(o, {1, 1, 1}, trigger); break;
            case Shape::TurnedBox:
                o->transform().setRotation(Quaternion::Euler(0, 45, 0));
                box(o, {1, 1, 1}, trigger);
                break;
            case Shape::Sphere: sphere(o, 0.5f, trigger); break;
            case Shape::Capsule: capsule(o, 0.5f, 3.0f, trigger); break;
            case Shape::LyingCapsule: capsule(o, 0.5f, 3.0f, trigger)->direction = 0; break;
        }
    }
};

TEST_P(TriggerOverlaps, EnterExactlyWhenTheShapesMeet) {
    GameObject* z = object("Zone", {0, 0, 0});
    shape(z, GetParam().zone, true);
    listen(z);
    GameObject* m = object("Ball", GetParam().offset);
    body(m, true);
    shape(m, GetParam().mover, false);
    Journal seen = step();
    if (GetParam().inside)
        EXPECT_EQ(seen, (Journal{"Zone:Enter(Ball)", "Zone:Stay(Ball)"}));
    else
        EXPECT_TRUE(seen.empty());
}

constexpr float kDiagonal = 0.70710678f;  // half the diagonal of a unit square

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerOverlaps,
    ::testing::Values(
        Placement{"BoxBoxIn", Shape::Box, Shape::Box, {0.99f, 0.3f, 0}, true},
        Placement{"BoxBoxOut", Shape::Box, Shape::Box, {1.01f, 0.3f, 0}, false},
        Placement{"TurnedBoxSphereIn", Shape::TurnedBox, Shape::Sphere, {kDiagonal + 0.47f, 0, 0}, true},
        Placement{"TurnedBoxSphereOut", Shape::TurnedBox, Shape::Sphere, {kDiagonal + 0.51f, 0, 0}, false},
        Placement{"BoxCapsuleCornerIn", Shape::Box, Shape::Capsule, {0.83f, 0, 0.83f}, true},
        Placement{"BoxCapsuleCornerOut", Shape::Box, Shape::Capsule, {0.86f, 0, 0.86f}, false},
        Placement{"SphereCapsuleBeside", Shape::Sphere, Shape::LyingCapsule, {0, 0.99f, 1.0f}, false},
        Placement{"SphereCapsuleEndIn", Shape::Sphere, Shape::LyingCapsule, {1.99f, 0, 0}, true},
        Placement{"SphereCapsuleEndOut", Shape::Sphere, Shape::LyingCapsule, {2.01f, 0, 0}, false},
        Placement{"CapsuleCapsuleCrossIn", Shape::Capsule, Shape::LyingCapsule, {0, 0.5f, 0.99f}, true},
        Placement{"CapsuleCapsuleCrossOut", Shape::Capsule, Shape::LyingCapsule, {0, 0.5f, 1.01f}, false},
        Placement{"SphereDeepInCapsule", Shape::Capsule, Shape::Sphere, {0, 0.9f, 0}, true},
        Placement{"CapsuleDeepInBox", Shape::Box, Shape::Capsule, {0.2f, 0.2f, 0}, true}),
    [](const auto& p) { return std::string(p.param.name); });

// Colliders that stand still for a while settle in the broadphase's resting tree, and a
// collider without a body that moves wakes from it: events and rays must not notice.
TEST_F(TriggerEvents, CollidersThatRestedLongStillMeetAndAreHitWhereTheyAre) {
    const struct {
        const char* what;
        bool zoneMoves;  // else the ball moves
    } cases[] = {{"a rested zone moves onto the ball", true}, {"the ball moves into a rested zone", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        GameObject* zone = this->zone("Zone", {0, 0, 0}, {2, 2, 2});
        GameObject* ball = this->ball("Ball", {-6, 0, 0});
        steps(100);
        EXPECT_TRUE(journal.empty());
        if (c.zoneMoves)
            zone->transform().setPosition({-6, 0, 0});
        else
            ball->GetComponent<Rigidbody>()->MovePosition({0, 0, 0});
        EXPECT_EQ(step(), kEnter);
        const Vector3 at = zone->transform().position();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(at + Vector3{0, 10, 0}, Vector3::down(), hit, 20));
        EXPECT_EQ(hit.gameObject, zone) << "a ray finds the zone where it now is";
        // Moved once more after resting again: after the next step rays find it there.
        steps(100);
        zone->transform().setPosition(at + Vector3{0, 0, 30});
        steps(1);
        ASSERT_TRUE(Physics::Raycast(at + Vector3{0, 10, 30}, Vector3::down(), hit, 20));
        EXPECT_EQ(hit.gameObject, zone);
        Destroy(zone);
        Destroy(ball);
        steps(1);
    }
}

}  // namespace
}  // namespace sj::test
