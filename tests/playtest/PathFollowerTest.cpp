// The way the bot takes: round what the navigation mesh keeps out, corner by corner, the
// goal itself last; straight at the goal where there is no mesh.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/nav/NavClasses.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavigationWorld.h"
#include "playtest/PathFollower.h"

namespace sj {
namespace {

// Ground 30 wide with a wall across the middle, open at its east end (x above 8).
class PathFollowerScene : public ::testing::Test {
protected:
    PathFollowerScene() {
        registerNavClasses();
        GameObject* wall = engine.createObject("Wall");
        wall->AddComponent<NavMeshObstacle>()->size = {30, 2, 1};
        wall->transform().setPosition({-7, 1, 0});
        GameObject* ground = engine.createObject("Ground");
        ground->SetActive(false);
        ground->AddComponent<NavMeshSurface>()->voxelSize = 0.25f;
        ground->AddComponent<NavMeshSource>()->boxes.push_back({{0, -0.5f, 0}, {30, 1, 30}});
        ground->SetActive(true);
    }
    Engine engine;
    NavigationWorld nav{engine};
    PathFollower path;
};

TEST_F(PathFollowerScene, HeadsForTheGapInTheWallThenForTheGoal) {
    const Vector3 goal{-5, 0, 8};
    Vector3 first = path.next({-5, 0, -8}, goal, 0);
    EXPECT_GT(first.x, 7.5f) << "first the wall's open end";
    EXPECT_LT(first.z, 1.5f);
    ASSERT_GE(path.ahead().size(), 2u);
    EXPECT_EQ(path.ahead().back().x, goal.x);
    EXPECT_EQ(path.ahead().back().z, goal.z);
    // Standing at the gap, the corner counts as passed and the way goes on.
    Vector3 later = path.next(first, goal, 0.1);
    EXPECT_GT(later.z, first.z);
    // Past the wall the goal is in plain sight.
    Vector3 last = path.next({-5, 0, 5}, goal, 1.0);
    EXPECT_EQ(last.x, goal.x);
    EXPECT_EQ(last.z, goal.z);
}

TEST_F(PathFollowerScene, FollowsAGoalThatWalksAndGoesStraightWhereTheMeshEnds) {
    // A goal that walks on is followed at once, not half a second later.
    path.next({-5, 0, 5}, {-5, 0, 8}, 0);
    Vector3 moved = path.next({-5, 0, 5}, {5, 0, 8}, 0.01);
    EXPECT_EQ(moved.x, 5);
    // Out in the water (no ground near) the goal is the point to head for.
    Vector3 swim = path.next({0, 0, 5}, {0, 0, 60}, 2);
    EXPECT_EQ(swim.z, 60);
    Vector3 fromWater = path.next({0, 0, 60}, {0, 0, 5}, 4);
    EXPECT_EQ(fromWater.z, 5);
}

}  // namespace
}  // namespace sj
