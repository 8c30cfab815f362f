/*
 * Checks nearest-point queries against a navigation mesh that the tests lay down at run time. The
 * fixture adds one flat ground for a table of queries that vary start point, radius and area mask.
 * A second test builds its own two-area level, and the last runs without the fixture, since it
 * needs a process with no ground. The query is a static call that is given no engine, so what it
 * finds depends on which engine and world are alive at that moment.
 */
#include <cmath>

#include "NavTestSupport.h"
#include "platform/nav/NavMesh.h"

namespace sj::test {
namespace {

class SamplePosition : public NavScene {
protected:
    void SetUp() override { addGround(engine); }  // shrunk by the walker radius and the grid: x, z in [-9.25, 9.25]
};

struct SampleCase {
    const char* what;
    Vector3 from;
    float maxDistance;
    int areaMask;
    bool found;
    Vector3 expected;
};

TEST_F(SamplePosition, FindsTheNearestPointWithinTheRadiusAndNothingBeyondIt) {
    // The ground ends at 9.25, so a start at x = 14 lies 4.75 outside: radius 5 reaches the edge
    // and radius 4 does not. From the corner start each axis is 3.25 short and the diagonal about
    // 4.6, which is why 4.4 must miss and 5 must hit.
    const SampleCase cases[] = {
        {"straight above", {3, 1, -2}, 2, NavMesh::AllAreas, true, {3, 0, -2}},
        {"too high above", {3, 3, -2}, 2, NavMesh::AllAreas, false, {}},
        {"beyond the edge, in reach", {14, 0, 0}, 5, NavMesh::AllAreas, true, {9.25f, 0, 0}},
        {"beyond the edge, out of reach", {14, 0, 0}, 4, NavMesh::AllAreas, false, {}},
        // The search reaches this far along each axis but not diagonally to the corner.
        {"off the corner, out of reach", {12.5f, 0, 12.5f}, 4.4f, NavMesh::AllAreas, false, {}},
        {"off the corner, in reach", {12.5f, 0, 12.5f}, 5, NavMesh::AllAreas, true, {9.25f, 0, 9.25f}},
        {"far from the level", {110, 0, 0}, 20, NavMesh::AllAreas, false, {}},
        {"only the ground's area", {0, 0.5f, 0}, 1, 1 << 0, true, {0, 0, 0}},
        {"other areas only", {0, 0.5f, 0}, 1, ~(1 << 0), false, {}},
        {"negative radius", {0, 0, 0}, -1, NavMesh::AllAreas, false, {}},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        hit.hit = true;  // stale answers must not survive a miss
        const bool found = NavMesh::SamplePosition(c.from, hit, c.maxDistance, c.areaMask);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(hit.hit, c.found);
        // Rows that miss leave the expected point at its default, so nothing about the position is
        // compared for them.
        if (!found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.3f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.3f);
        // Measured to the returned point, not the expected one, so this can be far tighter than
        // the grid-sized tolerances above.
        EXPECT_NEAR(hit.distance, Vector3::Distance(c.from, hit.position), 1e-4f);
        EXPECT_LE(hit.distance, c.maxDistance);
        EXPECT_EQ(hit.mask, 1 << 0);
    }
}

TEST_F(SamplePosition, AreasAnswerToTheirOwnMaskBitAndAreaOneIsNeverWalkable) {
    GameObject* deck = engine.createObject("Deck");
    // The deck stays inactive until its surface and both sources are filled in. Activating it is
    // the only step that makes the mesh available, as no build is requested here.
    deck->SetActive(false);
    deck->transform().setPosition({40, 0, 0});
    auto* surface = deck->AddComponent<NavMeshSurface>();
    surface->voxelSize = 0.25f;
    surface->collectObjects = NavMeshSurface::CollectObjects::Children;
    auto* wood = deck->AddComponent<NavMeshSource>();
    wood->area = 3;
    wood->boxes.push_back({{0, -0.5f, 0}, {6, 1, 6}});
    GameObject* pit = engine.createObject("Pit", &deck->transform());
    // Local to the deck at x = 40, so the pit sits at world (40, 0, 20), the point queried last.
    pit->transform().setLocalPosition({0, 0, 20});
    auto* blocked = pit->AddComponent<NavMeshSource>();
    blocked->area = 1;
    blocked->boxes.push_back({{0, -0.5f, 0}, {6, 1, 6}});
    deck->SetActive(true);

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({40, 0, 0}, hit, 1, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << 3);
    EXPECT_TRUE(NavMesh::SamplePosition({40, 0, 0}, hit, 1, 1 << 3));
    // The deck answers to 1 << 3 alone, so the ground's bit must not find it.
    EXPECT_FALSE(NavMesh::SamplePosition({40, 0, 0}, hit, 1, 1 << 0));
    EXPECT_FALSE(NavMesh::SamplePosition({40, 0, 20}, hit, 2, NavMesh::AllAreas));
}

TEST(SamplePositionWithoutMesh, FailsWithoutAWorldOrWithoutGround) {
    NavMeshHit hit;
    hit.hit = true;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    // From here a world exists but holds no ground, which must fail just like having no world.
    Engine engine;
    NavigationWorld nav(engine);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 100, NavMesh::AllAreas));
}

}  // namespace
}  // namespace sj::test
