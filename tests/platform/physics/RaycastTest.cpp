/*
 * Casts rays along a row of colliders and checks which one is hit, how far away and with which
 * normal. The fixture builds the row and runs a step before each test, and a table of rays then
 * passes through one parameterised test. The other tests add or move objects themselves, and the
 * last one casts without a physics world.
 */
#include "PhysicsTestKit.h"
#include "platform/physics/Physics.h"

namespace sj::test {
namespace {

// Along +x: a trigger volume, then three boxes A, B (layer 8) and C.
class Raycasts : public PhysicsTest {
protected:
    void SetUp() override {
        GameObject* z = object("Zone", {2.5f, 0, 0});
        box(z, {1, 1, 1}, true);
        // Unit boxes put the near faces at centre minus 0.5: x = 2 for the zone, then 4.5, 9.5 and
        // 14.5. The expected distances in the table follow from these.
        for (auto [name, x] : {std::pair{"A", 5.0f}, std::pair{"B", 10.0f}, std::pair{"C", 15.0f}}) {
            GameObject* o = object(name, {x, 0, 0});
            box(o, {1, 1, 1});
            if (std::string(name) == "B") o->layer = 8;
        }
        steps();  // the trigger flags set above count from the first step
    }
};

struct Ray {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    unsigned mask;
    bool triggers;
    const char* expected;  // null: no hit
    float distance;
    float normalX;
};

class RaycastCases : public Raycasts, public ::testing::WithParamInterface<Ray> {};

TEST_P(RaycastCases, FindTheNearestAcceptedCollider) {
    const Ray& r = GetParam();
    RaycastHit hit;
    bool found = Physics::Raycast(r.origin, r.direction, hit, r.maxDistance, r.mask, r.triggers);
    if (!r.expected) {
        // The message is built only when the check fails, so the hit is read only if something was
        // found.
        EXPECT_FALSE(found) << hit.gameObject->name;
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.gameObject->name, r.expected);
    EXPECT_NEAR(hit.distance, r.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.x, r.normalX, 1e-3f);
    // Distance counts in world units, not in multiples of the direction: {7, 0, 0} must still give
    // 4.5.
    EXPECT_NEAR((hit.point - r.origin).magnitude(), r.distance, 1e-3f);
    EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<Collider>());
}

constexpr float kInf = Physics::Infinity;
constexpr unsigned kAll = Physics::AllLayers;

// "FromInside" starts at A's centre, so B's face at 9.5 is 4.5 away. "BackFromTheFar" meets C's
// far face at 15.5, also 4.5 from x = 20, and there the normal is +1.
INSTANTIATE_TEST_SUITE_P(
    Physics, RaycastCases,
    ::testing::Values(
        Ray{"TriggersAreHitByDefault", {0, 0, 0}, {1, 0, 0}, kInf, kAll, true, "Zone", 2, -1},
        Ray{"SkippingTriggers", {0, 0, 0}, {1, 0, 0}, kInf, kAll, false, "A", 4.5f, -1},
        Ray{"AnyDirectionLength", {0, 0, 0}, {7, 0, 0}, kInf, kAll, false, "A", 4.5f, -1},
        Ray{"ShortOfTheFirst", {0, 0, 0}, {1, 0, 0}, 4.4f, kAll, false, nullptr, 0, 0},
        Ray{"LayerMaskSelects", {0, 0, 0}, {1, 0, 0}, kInf, 1u << 8, true, "B", 9.5f, -1},
        Ray{"LayerMaskFiltersAll", {0, 0, 0}, {1, 0, 0}, kInf, 1u << 3, true, nullptr, 0, 0},
        Ray{"PastTheLast", {20, 0, 0}, {1, 0, 0}, kInf, kAll, true, nullptr, 0, 0},
        Ray{"BackFromTheFar", {20, 0, 0}, {-1, 0, 0}, kInf, kAll, true, "C", 4.5f, 1},
        Ray{"FromInsideSkipsThatCollider", {5, 0, 0}, {1, 0, 0}, kInf, kAll, true, "B", 4.5f, -1},
        Ray{"Beside", {0, 2, 0}, {1, 0, 0}, kInf, kAll, true, nullptr, 0, 0},
        Ray{"NoDirection", {0, 0, 0}, {0, 0, 0}, kInf, kAll, true, nullptr, 0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Raycasts, AnEndlessRayReachesFarColliders) {
    GameObject* far = object("Far", {0, 0, 8000});
    box(far, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject, far);
    // Near 8000 neighbouring floats lie about 0.0005 apart, hence the wider tolerance.
    EXPECT_NEAR(hit.distance, 7999.5f, 0.01f);
}

TEST_F(Raycasts, MovedStaticCollidersAreSeenAfterTheNextStep) {
    GameObject* a = engine.find("A");
    a->transform().setPosition({5, 10, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, kInf, kAll, false));
    EXPECT_EQ(hit.gameObject, a);  // still where the last step left it
    steps();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, kInf, kAll, false));
    EXPECT_EQ(hit.gameObject->name, "B");
    a->SetActive(false);
    // Unlike the move, switching off counts at once: no step runs before this ray, which would
    // otherwise meet A at y = 10.
    EXPECT_FALSE(Physics::Raycast({5, 15, 0}, {0, -1, 0}, hit, kInf, kAll, false));
}

TEST_F(Raycasts, GroundMeshesAreHitFromEitherSide) {
    GameObject* g = object("Ground", {0, -1, 0});
    auto* mesh = g->AddComponent<MeshCollider>();
    mesh->setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-3, 4, 2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
    // The normal turns towards the side the ray comes from, +1 from above and -1 from below,
    // whatever the triangles' winding.
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({-3, -5, 2}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
}

TEST(RaycastWithoutWorld, HitsNothing) {
    Engine engine;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
}

}  // namespace
}  // namespace sj::test
