#pragma once
// A perspective camera looking along its object's forward axis. Screen points are in
// pixels from the bottom-left corner of the screen; their third component is the depth,
// the distance along the camera's forward axis in world units. The screen size is the
// window's (the window build sets it); headless runs use 1280 x 720.
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Ray.h"
#include "platform/core/Vector3.h"

namespace sj {

class Camera : public Component {
public:
    static void Describe(ClassBuilder<Camera>& c);

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // cameras draw in rising depth order

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects.
    static std::vector<Camera*> allCameras();

    static void setScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();
    int pixelWidth() const { return screenWidth(); }
    int pixelHeight() const { return screenHeight(); }
    float aspect() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point under screen point (x, y) at depth z.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The ray from the near plane through the screen point.
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float tanHalfFov() const;
};

}  // namespace sj
