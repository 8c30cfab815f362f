#include <cmath>

#include "NavTestSupport.h"
#include "platform/nav/NavMesh.h"

namespace sj::test {
namespace {

// A square of ground 20 wide with a wall across its middle, open only at the east end
// (x above 6), and a separate pad of ground to the east that no way leads to.
class CalculatePath : public NavScene {
protected:
    void SetUp() override {
        // The wall is there before the ground bakes.
        GameObject* wall = engine.createObject("Wall");
        wall->SetActive(false);
        auto* obstacle = wall->AddComponent<NavMeshObstacle>();
        obstacle->center = {-2, 1, 0};
        obstacle->size = {16, 2, 1};
        wall->SetActive(true);
        addGround(engine);
        GameObject* pad = engine.createObject("PadGround");
        pad->SetActive(false);
        pad->transform().setPosition({40, 0, 0});
        auto* surface = pad->AddComponent<NavMeshSurface>();
        surface->voxelSize = 0.25f;
        surface->collectObjects = NavMeshSurface::CollectObjects::Children;
        auto* source = pad->AddComponent<NavMeshSource>();
        source->boxes.push_back({{0, -0.5f, 0}, {6, 1, 6}});
        pad->SetActive(true);
    }

    static float length(const NavMeshPath& p) {
        float sum = 0;
        for (size_t i = 1; i < p.corners.size(); ++i) sum += flatDistance(p.corners[i - 1], p.corners[i]);
        return sum;
    }
};

TEST_F(CalculatePath, GoesRoundTheWallThroughItsOnlyGap) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, -5}, {-5, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);  // a turn at each end of the gap at least
    EXPECT_LT(flatDistance(path.corners.front(), {-5, 0, -5}), 0.3f);
    EXPECT_LT(flatDistance(path.corners.back(), {-5, 0, 5}), 0.3f);
    bool throughGap = false;
    for (const Vector3& c : path.corners) throughGap |= c.x > 6;
    EXPECT_TRUE(throughGap);
    // Round the wall's end and back: about 2 x sqrt(11^2 + 5^2), far more than the 10 straight.
    EXPECT_GT(length(path), 22.0f);
    EXPECT_LT(length(path), 28.0f);
}

TEST_F(CalculatePath, AnswersForOpenGroundUnreachableGroundAndNoGround) {
    struct Case {
        const char* what;
        Vector3 from, to;
        bool found;
        NavMeshPathStatus status;
    } cases[] = {
        {"open ground, straight", {-5, 0, 5}, {5, 0, 5}, true, NavMeshPathStatus::PathComplete},
        {"target on ground nobody can walk to", {5, 0, 5}, {40, 0, 0}, true, NavMeshPathStatus::PathPartial},
        {"target far out of the mesh", {5, 0, 5}, {100, 0, 100}, false, NavMeshPathStatus::PathInvalid},
        {"start far out of the mesh", {-100, 0, 0}, {5, 0, 5}, false, NavMeshPathStatus::PathInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshPath path;
        path.corners.push_back({1, 2, 3});  // stale corners must not survive
        EXPECT_EQ(NavMesh::CalculatePath(c.from, c.to, NavMesh::AllAreas, path), c.found);
        EXPECT_EQ(path.status, c.status);
        EXPECT_EQ(path.corners.empty(), !c.found);
        if (c.status == NavMeshPathStatus::PathComplete) {
            EXPECT_EQ(path.corners.size(), 2u);
        }
        if (c.status == NavMeshPathStatus::PathPartial) {
            // Ends on the near ground at its point closest to the target.
            EXPECT_GT(path.corners.back().x, 8.5f);
            EXPECT_LT(path.corners.back().x, 10.0f);
        }
    }
}

TEST(CalculatePathWithoutMesh, FailsWithoutAWorldOrWithoutGround) {
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
    Engine engine;
    NavigationWorld nav(engine);
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

}  // namespace
}  // namespace sj::test
