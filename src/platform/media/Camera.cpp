/*
 * Converts between world space and screen pixels for a perspective camera, and looks cameras up
 * through the current MediaWorld. Enabling or disabling a camera adds it to or removes it from
 * that world's list, which the lookups read. The conversions share one screen size held here, so
 * changing it changes the aspect of every camera.
 */
#include "platform/media/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/media/MediaWorld.h"

namespace sj {
namespace {
int g_screenWidth = 1280;
int g_screenHeight = 720;
}  // namespace

void Camera::Describe(ClassBuilder<Camera>& c) {
    c.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth);
}

void Camera::OnEnable() { MediaWorld::enlist(this); }
void Camera::OnDisable() { MediaWorld::delist(this); }

Camera* Camera::main() {
    MediaWorld* world = MediaWorld::current();
    if (!world) return nullptr;
    // The list is in enabling order, so of several tagged cameras the one enabled first wins.
    for (Camera* c : world->cameras())
        if (c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    MediaWorld* world = MediaWorld::current();
    return world ? world->cameras() : std::vector<Camera*>{};
}

void Camera::setScreenSize(int width, int height) {
    // At least 1, so the aspect and the pixel conversions never divide by a zero size.
    g_screenWidth = std::max(1, width);
    g_screenHeight = std::max(1, height);
}
int Camera::screenWidth() { return g_screenWidth; }
int Camera::screenHeight() { return g_screenHeight; }

float Camera::aspect() const { return static_cast<float>(g_screenWidth) / static_cast<float>(g_screenHeight); }

float Camera::tanHalfFov() const { return std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad); }

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform& t = transform();
    Vector3 v = Quaternion::Inverse(t.rotation()) * (world - t.position());
    // Half the view's height at this depth: with 60 degrees and v.z = 10 it is about 5.77, so v.y
    // = 5.77 maps to the top edge and v.y = 0 to the middle.
    const float halfH = tanHalfFov() * v.z;
    const float halfW = halfH * aspect();
    return {(v.x / halfW + 1) * 0.5f * static_cast<float>(g_screenWidth),
            (v.y / halfH + 1) * 0.5f * static_cast<float>(g_screenHeight), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const Transform& t = transform();
    // Pixels to -1..1 across the screen: at width 1280, x = 960 gives 0.5.
    const float nx = screen.x / static_cast<float>(g_screenWidth) * 2 - 1;
    const float ny = screen.y / static_cast<float>(g_screenHeight) * 2 - 1;
    const float halfH = tanHalfFov() * screen.z;
    const Vector3 local{nx * halfH * aspect(), ny * halfH, screen.z};
    return t.position() + t.rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    return Ray(nearPoint, nearPoint - transform().position());
}

}  // namespace sj
