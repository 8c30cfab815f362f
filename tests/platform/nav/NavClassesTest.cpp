/*
 * Loads navigation components from scene text, or builds them in code, and checks that what was
 * written ends up in live objects in a running world. Text goes through the scene loader into an
 * object tree, the engine adopts the tree, and the fields are then read back from the components
 * that the engine finds by object name. The other two tests share the fixture's engine and world
 * and reach an agent by named operations and by copying it.
 */
#include "NavTestSupport.h"
#include "platform/core/SceneFileLoader.h"

namespace sj::test {
namespace {

using NavClasses = NavScene;

TEST_F(NavClasses, SceneFilesSetEveryField) {
    ObjectTree tree;
    auto errors = SceneFileLoader(engine).loadText(R"({"objects": [
        {"name": "Ground", "components": [
            {"class": "NavMeshSurface", "agentRadius": 0.4, "agentHeight": 1.8, "agentClimb": 0.3,
             "agentSlope": 30, "voxelSize": 0.25, "minRegionArea": 1, "bakedData": "Beach",
             "collectObjects": 1},
            {"class": "NavMeshSource", "boxes": [{"center": [0, -0.5, 0], "size": [20, 1, 20]}],
             "vertices": [[20, 0, 0], [20, 0, 4], [24, 0, 0]], "triangles": [0, 1, 2], "area": 2},
            {"class": "NavMeshObstacle", "center": [1, 0, 2], "size": [2, 3, 4]}]},
        {"name": "Walker", "position": [-5, 0, 0], "components": [
            {"class": "NavMeshAgent", "speed": 5, "acceleration": 12, "angularSpeed": 240,
             "stoppingDistance": 1.5, "radius": 0.3, "height": 1.6, "baseOffset": 0.5,
             "isStopped": true, "updateRotation": false}]}]})",
                                                   "inline", tree);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The loader fills only the tree, and find() below looks in the engine, so the tree has to be
    // handed over first.
    engine.adopt(std::move(tree));

    auto* s = engine.find("Ground")->GetComponent<NavMeshSurface>();
    EXPECT_EQ(s->agentRadius, 0.4f);
    EXPECT_EQ(s->agentHeight, 1.8f);
    EXPECT_EQ(s->agentClimb, 0.3f);
    EXPECT_EQ(s->agentSlope, 30.0f);
    EXPECT_EQ(s->voxelSize, 0.25f);
    EXPECT_EQ(s->minRegionArea, 1.0f);
    // The scene names the data without an ending; "Beach" has to come back as "Beach.navmesh".
    EXPECT_EQ(s->dataFileName(), "Beach.navmesh");
    // The scene gives this enum as the number 1.
    EXPECT_EQ(s->collectObjects, NavMeshSurface::CollectObjects::Children);
    EXPECT_EQ(s->state(), NavMeshSurface::State::Baked);

    auto* src = engine.find("Ground")->GetComponent<NavMeshSource>();
    ASSERT_EQ(src->boxes.size(), 1u);
    EXPECT_EQ(src->boxes[0].size, (Vector3{20, 1, 20}));
    EXPECT_EQ(src->vertices.size(), 3u);
    EXPECT_EQ(src->triangles, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(src->area, 2);
    auto* obstacle = engine.find("Ground")->GetComponent<NavMeshObstacle>();
    EXPECT_EQ(obstacle->center, (Vector3{1, 0, 2}));
    EXPECT_EQ(obstacle->size, (Vector3{2, 3, 4}));

    auto* a = engine.find("Walker")->GetComponent<NavMeshAgent>();
    EXPECT_EQ(a->speed, 5.0f);
    EXPECT_EQ(a->acceleration, 12.0f);
    EXPECT_EQ(a->angularSpeed, 240.0f);
    EXPECT_EQ(a->stoppingDistance, 1.5f);
    EXPECT_EQ(a->radius, 0.3f);
    EXPECT_EQ(a->height, 1.6f);
    EXPECT_EQ(a->baseOffset, 0.5f);
    EXPECT_TRUE(a->isStopped);
    EXPECT_FALSE(a->updateRotation);
    // The obstacle covers x 0 to 2 and z 0 to 4, so x = -5 is open ground. No frame has run:
    // adoption alone must bake the ground and place the agent.
    ASSERT_TRUE(a->isOnNavMesh());
    // The object stands its base offset above the mesh.
    EXPECT_NEAR(a->transform().position().y, 0.5f, 0.15f);
}

TEST_F(NavClasses, StopAndResumeAreOperationsScenesCanCall) {
    addGround(engine);
    NavMeshAgent* agent = addAgent(engine, {0, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_EQ(agent->callOperation("Stop", {}), "");
    EXPECT_TRUE(agent->isStopped);
    EXPECT_EQ(agent->callOperation("Resume", {}), "");
    EXPECT_FALSE(agent->isStopped);
    EXPECT_EQ(agent->callOperation("ResetPath", {}), "");
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavClasses, ACopiedAgentIsPlacedWhereItIsSpawned) {
    addGround(engine);
    NavMeshAgent* original = addAgent(engine, {0, 0, 0});
    original->speed = 6;
    original->stoppingDistance = 2;
    GameObject* copy = Instantiate(original->gameObject(), {4, 0, 4}, Quaternion::identity());
    auto* agent = copy->GetComponent<NavMeshAgent>();
    // GetComponent must give the copy's own agent, or the checks below would read the original's
    // values.
    ASSERT_NE(agent, original);
    EXPECT_EQ(agent->speed, 6.0f);
    EXPECT_EQ(agent->stoppingDistance, 2.0f);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(flatDistance(agent->transform().position(), {4, 0, 4}), 0.01f);
    // Original and copy each count, so the copy has joined the world without pushing the original
    // out.
    EXPECT_EQ(nav.agentsOnMesh(), 2);
}

}  // namespace
}  // namespace sj::test
