/*
 * Checks how a physics world and its engine cope when either is created late or destroyed early,
 * how collider and body fields read from scene text reach the simulation, and what unusable mesh
 * data does. The lifecycle tests build their own engine and world because the order of creation
 * and destruction is what they vary. The mesh and copy tests use the shared fixture instead.
 * Loading and copying both rely on registerPhysicsClasses having run first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PhysicsTestKit.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsClasses.h"

namespace sj::test {
namespace {

// A trigger zone with a kinematic ball inside, built in `engine`.
void buildPair(Engine& engine, Journal& journal) {
    GameObject* z = engine.createObject("Zone");
    z->AddComponent<BoxCollider>()->isTrigger = true;
    // Only the zone listens, so the first step with a world writes two lines, an enter and a stay,
    // and not the four that two listeners would give.
    z->AddComponent<EventLog>(&journal);
    GameObject* b = engine.createObject("Ball");
    b->AddComponent<Rigidbody>()->isKinematic = true;
    b->AddComponent<SphereCollider>();
}

TEST(PhysicsWorldLifecycle, AWorldCreatedLaterTakesInWhatIsAlreadyThere) {
    Engine engine;
    Journal journal;
    buildPair(engine, journal);
    engine.frame(0.02);
    // Without a world the frame finds no overlaps, so the enter is still due when the world
    // arrives.
    EXPECT_TRUE(journal.empty());
    PhysicsWorld physics(engine);
    EXPECT_EQ(PhysicsWorld::current(), &physics);
    EXPECT_EQ(PhysicsWorld::forEngine(engine), &physics);
    engine.frame(0.02);
    EXPECT_EQ(journal, (Journal{"Zone:Enter(Ball)", "Zone:Stay(Ball)"}));
}

TEST(PhysicsWorldLifecycle, TheWorldMayGoFirst) {
    Engine engine;
    Journal journal;
    // Held by pointer so that the world can be destroyed in mid-test while the engine lives on.
    auto physics = std::make_unique<PhysicsWorld>(engine);
    buildPair(engine, journal);
    engine.frame(0.02);
    physics.reset();
    EXPECT_EQ(PhysicsWorld::current(), nullptr);
    auto* c = engine.find("Ball")->GetComponent<Collider>();
    // The ball still has its Rigidbody component; what ends with the world is the collider's link
    // to it.
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    journal.clear();
    engine.frame(0.02);  // no world: nothing happens, nothing breaks
    EXPECT_TRUE(journal.empty());
    // Switching off normally takes a collider out of its world, so this must also work when there
    // is none to leave.
    engine.find("Ball")->SetActive(false);
}

TEST(PhysicsWorldLifecycle, TheEngineMayGoFirst) {
    auto engine = std::make_unique<Engine>();
    Journal journal;
    PhysicsWorld physics(*engine);
    buildPair(*engine, journal);
    engine->frame(0.02);
    engine.reset();  // removes every object, so every collider leaves the world
    RaycastHit hit;
    // The ray runs straight down through the spot where the zone and ball overlapped, so a
    // collider left behind would be hit.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
}

TEST(PhysicsWorldLifecycle, EachEngineHasItsOwnWorld) {
    Engine first;
    PhysicsWorld firstPhysics(first);
    Journal journal;
    Engine second;
    PhysicsWorld secondPhysics(second);
    buildPair(first, journal);
    // The second world is the newer one, yet a frame of its engine must not step the first: the
    // pair enters only when its own engine runs.
    second.frame(0.02);
    EXPECT_TRUE(journal.empty());
    first.frame(0.02);
    EXPECT_EQ(journal.size(), 2u);
}

TEST(PhysicsClassesTest, SceneFilesConfigureEveryField) {
    registerPhysicsClasses();
    Engine engine;
    PhysicsWorld physics(engine);
    ObjectTree tree;
    auto errors = SceneFileLoader(engine).loadText(R"({"objects": [
        {"name": "Croc", "position": [0, 2, 0], "components": [
            {"class": "Rigidbody", "mass": 80, "drag": 0.5, "angularDrag": 2, "useGravity": false,
             "isKinematic": true, "freezeRotationX": true, "freezeRotationY": false,
             "freezeRotationZ": true},
            {"class": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 3,
             "direction": 2, "isTrigger": false}],
         "children": [{"name": "Body", "components": [
            {"class": "SphereCollider", "radius": 1.5, "isTrigger": true, "center": [0, 0, 1]}]}]},
        {"name": "Water", "components": [
            {"class": "BoxCollider", "size": [10, 2, 10], "isTrigger": true, "enabled": false}]},
        {"name": "Ground", "components": [
            {"class": "MeshCollider", "vertices": [[-5, 0, -5], [5, 0, -5], [0, 0, 5]],
             "triangles": [0, 1, 2]}]}]})",
                                                   "inline", tree);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The loader fills a separate tree; the objects are looked up in the engine only after it has
    // adopted them.
    engine.adopt(std::move(tree));

    auto* rb = engine.find("Croc")->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->mass, 80);
    EXPECT_EQ(rb->drag, 0.5f);
    EXPECT_EQ(rb->angularDrag, 2);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_TRUE(rb->freezeRotationX && !rb->freezeRotationY && rb->freezeRotationZ);
    auto* cap = engine.find("Croc")->GetComponent<CapsuleCollider>();
    EXPECT_EQ(cap->center, (Vector3{0, 1, 0}));
    EXPECT_EQ(cap->radius, 0.4f);
    EXPECT_EQ(cap->height, 3);
    EXPECT_EQ(cap->direction, 2);
    auto* bodyZone = engine.find("Croc/Body")->GetComponent<SphereCollider>();
    EXPECT_TRUE(bodyZone->isTrigger);
    EXPECT_EQ(bodyZone->radius, 1.5f);
    // Body has no Rigidbody of its own, so its collider belongs to the one on its parent, Croc.
    EXPECT_EQ(bodyZone->attachedRigidbody(), rb);
    auto* water = engine.find("Water")->GetComponent<BoxCollider>();
    EXPECT_EQ(water->size, (Vector3{10, 2, 10}));
    EXPECT_FALSE(water->enabled());
    auto* mesh = engine.find("Ground")->GetComponent<MeshCollider>();
    EXPECT_EQ(mesh->vertices.size(), 3u);
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 1, 2}));

    // The loaded values are what the world uses.
    RaycastHit hit;
    // The direction matters here: a capsule standing along y would be met at its side, 10 - 0.4 =
    // 9.6 away, instead of at its end, 8.5 away.
    ASSERT_TRUE(Physics::Raycast({0, 3, -10}, {0, 0, 1}, hit, Physics::Infinity, Physics::AllLayers, false));
    EXPECT_EQ(hit.collider, cap);
    EXPECT_NEAR(hit.distance, 10 - 1.5f, 1e-3f);  // centred 1 above the object, along z, 3 long
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, Physics::Infinity, Physics::AllLayers, false));
    EXPECT_NEAR(hit.point.y, 3.4f, 1e-3f);  // the capsule's top, radius 0.4 above its centre
}

struct BadMesh {
    const char* name;
    std::vector<int> triangles;
};

class BadMeshes : public PhysicsTest, public ::testing::WithParamInterface<BadMesh> {};

TEST_P(BadMeshes, AreRefusedWithAnErrorLineAndCollideWithNothing) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    GameObject* g = object("Ground", {0, 0, 0});
    auto* mesh = g->AddComponent<MeshCollider>();
    mesh->setMesh({{-5, 0, -5}, {5, 0, -5}, {0, 0, 5}}, GetParam().triangles);
    steps();
    // The sink writes to a local vector by reference, so it is taken out before the first ASSERT,
    // which could leave the test early.
    Log::SetSink({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Ground"), std::string::npos) << errors[0];
    RaycastHit hit;
    // The ray passes through (0, 0, 0), well inside the triangle these vertices would form, so a
    // miss shows that the mesh was refused and not that the ray went beside it.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));

    mesh->setMesh(mesh->vertices, {0, 1, 2});  // mended: it counts from the next step
    steps();
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
}

// With three vertices the valid indices are 0 to 2, and the index count must be a multiple of
// three; each row breaks one of these rules.
INSTANTIATE_TEST_SUITE_P(Physics, BadMeshes,
                         ::testing::Values(BadMesh{"IndexPastTheEnd", {0, 1, 3}},
                                           BadMesh{"NegativeIndex", {0, -1, 2}},
                                           BadMesh{"NotWholeTriangles", {0, 1, 2, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, BodiesComeToRestOnAMeshGround) {
    GameObject* g = object("Ground", {0, 0, 0});
    g->AddComponent<MeshCollider>()->setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                             {0, 2, 1, 0, 3, 2});
    GameObject* ball = object("Ball", {1, 3, 1});
    body(ball, false, true);
    sphere(ball, 0.5f);
    listen(ball);
    // 200 steps of 0.02 s are 4 s, enough to fall from y = 3 and settle with the centre one radius
    // above the ground.
    steps(200);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    // A single touch and no untouch: once landed, the ball must not lose contact, even briefly.
    EXPECT_EQ(journal, (Journal{"Ball:Touch(Ground)"}));
}

}  // namespace
}  // namespace sj::test

namespace sj::test {
namespace {

TEST_F(PhysicsTest, CopiesOfATemplateCollideWhereTheyAreCopiedTo) {
    registerPhysicsClasses();  // copying goes through the class descriptions
    GameObject* original = object("Person", {0, 0, 0});
    body(original, true);
    capsule(original, 0.5f, 2.0f);
    zone("Zone", {20, 0, 0}, {2, 2, 2});
    GameObject* copy = Instantiate(*original, {20, 0, 0}, Quaternion::identity());
    ASSERT_NE(copy->GetComponent<CapsuleCollider>(), nullptr);
    EXPECT_EQ(copy->GetComponent<CapsuleCollider>()->height, 2.0f);
    // The copy's collider must attach to the copy's own body; a link to the original's would tie
    // it to an object 20 units away.
    EXPECT_EQ(copy->GetComponent<Collider>()->attachedRigidbody(), copy->GetComponent<Rigidbody>());
    // The copy stands beside its original, so it carries the next free name.
    EXPECT_EQ(step(), (Journal{"Zone:Enter(Person (1))", "Zone:Stay(Person (1))"}));
    RaycastHit hit;
    // Triggers are skipped so that the zone, which surrounds the copy, cannot answer in its place.
    ASSERT_TRUE(Physics::Raycast({20, 10, 0}, {0, -1, 0}, hit, Physics::Infinity, Physics::AllLayers, false));
    EXPECT_EQ(hit.gameObject, copy);
}

}  // namespace
}  // namespace sj::test
