#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/input/InputState.h"
#include "platform/packages/FollowCameraRig.h"
#include "platform/packages/FreeLookCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace sj {
namespace {

// A gameplay-like rig: the rig hangs 1.5 above the crocodile, the camera 6 up and 11 back.
class FollowCamera : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;
    Engine engine;
    PhysicsWorld physics{engine};
    InputState input{engine};
    GameObject* croc = engine.createObject("Crocodile");
    GameObject* rigObject = engine.createObject("CameraRig");
    FollowCameraRig* rig = rigObject->AddComponent<FollowCameraRig>();
    FreeLookCamera* look = rigObject->AddComponent<FreeLookCamera>();
    GameObject* cam = engine.createObject("Main Camera", &rigObject->transform());

    struct Box {
        Vector3 centre, size;
        bool contains(const Vector3& p) const {
            return std::fabs(p.x - centre.x) < size.x / 2 && std::fabs(p.y - centre.y) < size.y / 2 &&
                   std::fabs(p.z - centre.z) < size.z / 2;
        }
    };
    std::vector<Box> solids;

    FollowCamera() {
        rig->offset = {0, 1.5f, 0};
        rig->damping = 6;
        cam->transform().setLocalPosition({0, 6, -11});
        cam->transform().setLocalEulerAngles({18, 0, 0});
        addBox("Ground", {0, -0.5f, 0}, {400, 1, 400});
    }
    GameObject* addBox(const char* name, const Vector3& centre, const Vector3& size, bool trigger = false) {
        GameObject* o = engine.createObject(name);
        o->transform().setPosition(centre);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        if (!trigger) solids.push_back({centre, size});
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kStep);
    }
    Vector3 camAt() const { return cam->transform().position(); }
    float rigYaw() const { return rigObject->transform().eulerAngles().y; }
    void face(float yaw) { croc->transform().setRotation(Quaternion::Euler(0, yaw, 0)); }
    // How far the camera stands behind the crocodile, along its heading (positive: behind).
    float behind() const {
        Vector3 d = croc->transform().position() - camAt();
        return Vector3::Dot(d, croc->transform().forward());
    }
};

TEST_F(FollowCamera, EndsBehindTheHeadingWithinASecondOfATurnInEachDirection) {
    rig->SetTarget(&croc->transform());
    frames(5);
    for (float heading : {90.0f, 180.0f, 270.0f, 0.0f}) {
        face(heading);
        frames(3);
        // It swings, not snaps: shortly after the turn the camera is still on its way.
        EXPECT_GT(std::fabs(Mathf::DeltaAngle(rigYaw(), heading)), 20.0f) << heading;
        frames(47);  // one second after the turn
        EXPECT_LT(std::fabs(Mathf::DeltaAngle(rigYaw(), heading)), 3.0f) << heading;
        EXPECT_GT(behind(), 10.0f) << heading;
    }
}

TEST_F(FollowCamera, OrbitsWithTheLookInputThenEasesBackBehind) {
    rig->SetTarget(&croc->transform());
    frames(5);
    look->SetLookInput({1, 0});
    frames(50);  // turned by hand; the rig does not fight it
    EXPECT_NEAR(Mathf::DeltaAngle(0, rigYaw()), 120.0f, 3.0f);
    look->SetLookInput({0, 0});
    frames(int(rig->returnDelay / kStep) - 5);
    EXPECT_NEAR(Mathf::DeltaAngle(0, rigYaw()), 120.0f, 3.0f);  // holds a moment
    frames(60);
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(rigYaw(), 0)), 5.0f);  // and back behind
}

TEST_F(FollowCamera, DragOverFreeScreenSpaceTurnsTheCamera) {
    rig->SetTarget(&croc->transform());
    frames(5);
    input.touchBegan(0, {400, 300});
    frames(1);
    for (int i = 1; i <= 10; ++i) {
        input.touchMoved(0, {400.0f + 20.0f * i, 300});
        frames(1);
    }
    EXPECT_GT(Mathf::DeltaAngle(0, rigYaw()), 10.0f);
    input.touchEnded(0, {600, 300});
    frames(2);
}

TEST_F(FollowCamera, NeverInsideTheGroundOrAWallAlongADrivePastTheHut) {
    // A hut wall right where the camera hangs at the start, and a second one to pass.
    addBox("Hut", {0, 5, -10}, {20, 10, 3});
    addBox("Shed", {6, 2, 12}, {4, 4, 4});
    croc->transform().setPosition({0, 0, -3});
    rig->SetTarget(&croc->transform());
    frames(1);
    const Vector3 unguarded = rigObject->transform().TransformPoint({0, 6, -11});
    ASSERT_TRUE(solids.back().contains(unguarded) || solids[1].contains(unguarded));

    // Drive: forward, a turn right past the shed, back round towards the hut.
    int pulledIn = 0;
    for (int step = 0; step < 600; ++step) {
        float yaw = step < 150 ? 0 : step < 300 ? 60 : step < 450 ? 180 : 200;
        face(yaw);
        croc->transform().setPosition(croc->transform().position() + croc->transform().forward() * 0.05f);
        frames(1);
        const Vector3 at = camAt();
        for (size_t i = 0; i < solids.size(); ++i)
            ASSERT_FALSE(solids[i].contains(at)) << "step " << step << " box " << i << " at " << at.x << ","
                                                 << at.y << "," << at.z;
        EXPECT_GT(at.y, 0.2f) << step;
        const Vector3 hung = rigObject->transform().TransformPoint({0, 6, -11});
        if (Vector3::Distance(hung, at) > 0.5f) ++pulledIn;
    }
    EXPECT_GT(pulledIn, 10);  // the walls did stand in the way
}

TEST_F(FollowCamera, StaysOverTheWaterLineWhileTheCrocodileSwims) {
    cam->transform().setLocalPosition({0, 0, -5});  // a low camera that would dip
    cam->transform().setLocalEulerAngles({0, 0, 0});
    GameObject* lagoon = addBox("Lagoon", {0, -1, 0}, {50, 4, 50}, true);  // top at y = 1
    lagoon->tag = "Water";
    croc->transform().setPosition({0, -1.0f, 0});  // the rig hangs at y = 0.5
    rig->damping = 0;
    rig->SetTarget(&croc->transform());
    frames(10);
    EXPECT_NEAR(camAt().y, 1 + rig->waterClearance, 0.05f);
    lagoon->tag = "Beach";  // not water: the camera hangs where the rig puts it
    frames(5);
    EXPECT_NEAR(camAt().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace sj

namespace sj {
namespace {

TEST(FollowCameraShake, JoltsTheCameraAndSettlesBackOnItsPlace) {
    Engine engine;
    PhysicsWorld physics{engine};
    GameObject* croc = engine.createObject("Crocodile");
    GameObject* rigObject = engine.createObject("CameraRig");
    auto* rig = rigObject->AddComponent<FollowCameraRig>();
    GameObject* cam = engine.createObject("Main Camera", &rigObject->transform());
    cam->transform().setLocalPosition({0, 6, -11});
    rig->damping = 0;
    rig->SetTarget(&croc->transform());
    for (int i = 0; i < 5; ++i) engine.frame(0.02);
    const Vector3 still = cam->transform().position();
    rig->ShakeForBite();
    float furthest = 0;
    for (int i = 0; i < 10; ++i) {
        engine.frame(0.02);
        furthest = std::max(furthest, Vector3::Distance(cam->transform().position(), still));
    }
    EXPECT_GT(furthest, 0.05f);
    for (int i = 0; i < 10; ++i) engine.frame(0.02);
    EXPECT_FALSE(rig->shaking());
    EXPECT_LT(Vector3::Distance(cam->transform().position(), still), 1e-3f);
}

}  // namespace
}  // namespace sj
