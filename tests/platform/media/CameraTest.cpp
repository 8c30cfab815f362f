// Cameras: world and screen points both ways, rays through screen points, the main camera.
#include <cmath>

#include "MediaTestSupport.h"
#include "platform/core/Mathf.h"
#include "platform/media/Camera.h"

namespace sj::test {
namespace {

class CameraTest : public MediaTest {
protected:
    CameraTest() {
        GameObject* obj = engine.createObject("Main Camera");
        obj->tag = "MainCamera";
        cam = obj->AddComponent<Camera>();
    }
    // The screen size is static and shared by all cameras, so a test that changes it would
    // otherwise pass its size on to the next.
    ~CameraTest() override { Camera::setScreenSize(1280, 720); }

    void place(const Vector3& position, const Vector3& euler) {
        cam->transform().setPosition(position);
        cam->transform().setEulerAngles(euler);
    }
    Camera* cam = nullptr;
};

void expectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, KnownScreenPointsOfAnUnturnedCamera) {
    // Half the height visible at depth 10, about 5.77 units; the tangent needs radians.
    const float half = 10 * std::tan(30 * Mathf::Deg2Rad);  // 60 degrees of view, 10 units away
    // Screen y grows upwards from the bottom and z carries the depth. The width follows from the
    // 1280 by 720 screen, hence 16 / 9: a point halfway to the right edge lands at 640 + 320 =
    // 960.
    struct Case {
        Vector3 world, screen;
    } cases[] = {{{0, 0, 10}, {640, 360, 10}},
                 {{0, half, 10}, {640, 720, 10}},
                 {{-half * 16 / 9, -half, 10}, {0, 0, 10}},
                 {{half * 16 / 9 / 2, 0, 10}, {960, 360, 10}}};
    for (const Case& c : cases) expectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f);

    // A wider view makes the same point come nearer the centre.
    cam->fieldOfView = 85;
    // At 85 degrees the half height at depth 10 is about 9.16, so the point rises only 5.77 / 9.16
    // of the way from the centre, to a y of about 587, below the limit of 620.
    EXPECT_LT(cam->WorldToScreenPoint({0, half, 10}).y, 720 - 100);
    Camera::setScreenSize(800, 600);
    expectNear(cam->WorldToScreenPoint({0, 0, 4}), {400, 300, 4}, 1e-3f);
}

TEST_F(CameraTest, WorldToScreenAndBackIsTheSamePoint) {
    // Each pose is a position followed by Euler angles in degrees.
    const Vector3 poses[][2] = {{{0, 0, 0}, {0, 0, 0}},
                                {{3, 12, -20}, {25, 40, 0}},
                                {{-7, 2, 5}, {-10, 200, 15}}};
    // Offsets in the camera's own space, all in front of it, so that z is also the depth expected
    // back on screen.
    const Vector3 offsets[] = {{0, 0, 10}, {2, -1, 6}, {-4, 3, 30}, {0.5f, 0.5f, 0.8f}};
    for (const auto& pose : poses) {
        place(pose[0], pose[1]);
        for (const Vector3& off : offsets) {
            const Vector3 world = cam->transform().TransformPoint(off);
            const Vector3 screen = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, off.z, 1e-3f) << "depth along the view";
            // The way back needs the depth in screen.z, since x and y alone fix only a ray.
            expectNear(cam->ScreenToWorldPoint(screen), world, 2e-3f);

            // The ray through that screen point starts on the near plane and meets the point.
            Ray ray = cam->ScreenPointToRay(screen);
            EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane, 1e-4f);
            const Vector3 toPoint = world - ray.origin;
            // Projects the point onto the ray to find the nearest spot on it. The dot product is a
            // distance along the ray only because the direction has length 1.
            const Vector3 closest = ray.GetPoint(Vector3::Dot(toPoint, ray.direction));
            EXPECT_LT(Vector3::Distance(closest, world), 2e-3f);
        }
    }
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    GameObject* stage = engine.createObject("Stage Camera");
    auto* second = stage->AddComponent<Camera>();
    // Stage Camera is enabled too but has no tag yet, so it is not considered.
    EXPECT_EQ(Camera::main(), cam);
    stage->tag = "MainCamera";
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // An inactive object rules its camera out just as a disabled component does; with both out
    // there is no main camera, and the result is null.
    stage->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    cam->SetEnabled(true);
    EXPECT_EQ(Camera::main(), cam);
    // Only the re-enabled camera is listed, as the second one's object is still inactive.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
}  // namespace sj::test
