/*
 * Checks the rotation and space conventions of Quaternion and Transform against results worked out
 * by hand. Forward is +z, right is +x, and a positive yaw turns the first towards the second.
 * Comparisons go through expectNear, since the results carry rounding from float arithmetic.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace sj {
namespace {

void expectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Quaternion, EulerAnglesReadBackAsTheCommonEngineWritesThem) {
    struct Case {
        Vector3 in, out;
    };
    // Angles read back in the range 0 to 360: -90 becomes 270, -20 becomes 340 and 370 becomes 10.
    for (Case c : {Case{{0, 90, 0}, {0, 90, 0}}, Case{{0, -90, 0}, {0, 270, 0}},
                   Case{{30, 45, 10}, {30, 45, 10}}, Case{{-20, 370, 0}, {340, 10, 0}},
                   Case{{0, 0, 0}, {0, 0, 0}}}) {
        expectNear(Quaternion::Euler(c.in).eulerAngles(), c.out, 2e-3f);
    }
}

TEST(Quaternion, YawTurnsForwardTowardsRightAndPitchTowardsDown) {
    expectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    expectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    // z is applied first, then x, then y
    Quaternion q = Quaternion::Euler(90, 90, 0);
    // Pitch turns forward to down, and yaw leaves down as it is. In the opposite order the result
    // would be right, so the check tells the two orders apart.
    expectNear(q * Vector3::forward(), Quaternion::Euler(0, 90, 0) * (Quaternion::Euler(90, 0, 0) * Vector3::forward()));
}

TEST(Quaternion, LookRotationPointsForwardAlongTheDirection) {
    Vector3 dir = Vector3(1, 0, 1).normalized();
    expectNear(Quaternion::LookRotation(dir) * Vector3::forward(), dir);
    expectNear(Quaternion::LookRotation(dir) * Vector3::up(), Vector3::up());
}

TEST(Transform, ChildFollowsItsParentsSpace) {
    Engine engine;
    GameObject* parent = engine.createObject("P");
    GameObject* child = engine.createObject("C", &parent->transform());
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    child->transform().setLocalPosition({0, 0, 1});
    // The local offset of 1 along z is doubled by the scale and turned to +x by the yaw, so 10 + 2
    // = 12.
    expectNear(child->transform().position(), {12, 0, 0});
    expectNear(child->transform().forward(), Vector3::right());
    child->transform().setPosition({10, 0, -4});
    // The way back: the world offset (0, 0, -4) is 4 along the parent's own x axis, and halving it
    // for the scale gives 2.
    expectNear(child->transform().localPosition(), {2, 0, 0});

    // With true the world placement is kept, so the parent's scale of 2 moves into the child's
    // local scale.
    child->transform().SetParent(nullptr, true);
    expectNear(child->transform().position(), {10, 0, -4});
    expectNear(child->transform().localScale(), {2, 2, 2});
    EXPECT_EQ(engine.roots().size(), 2u);
}

TEST(Transform, LookAtAndRotateAboutOwnAxes) {
    Engine engine;
    Transform& t = engine.createObject("T")->transform();
    t.LookAt({0, 0, -5});
    expectNear(t.forward(), Vector3::back());
    t.Rotate({0, 90, 0});
    expectNear(t.forward(), Vector3::left());
    // The movement follows the object's own axes: it faces left, so 2 forward means -2 in x.
    t.Translate({0, 0, 2});
    expectNear(t.position(), {-2, 0, 0});
}

}  // namespace
}  // namespace sj
