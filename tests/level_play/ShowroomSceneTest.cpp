// The animal showroom: a click on an animal turns the orbit camera to it, and a crate
// dragged with the mouse follows the pointer.
#include <gtest/gtest.h>

#include "GameplaySceneKit.h"
#include "creature/DraggableScript.h"
#include "creature/MyCamera.h"
#include "platform/media/Camera.h"

namespace sj::test {
namespace {

// Plays the showroom with simulated mouse input, turning object positions into screen points
// through the main camera. The click comes first and changes the orbit target; the drag then works
// from the view that results. Each input is followed by a few frames so the scripts can react
// before the checks.
TEST(Showroom, AClickOnAnAnimalOrbitsItAndACrateIsDraggedAlong) {
    GameplayScene g;
    Camera::setScreenSize(1280, 720);
    int index = g.engine.scenes().buildIndexOf("Showroom");
    ASSERT_GE(index, 0);
    // loadNow answers with an empty string on success.
    ASSERT_EQ(g.engine.scenes().loadNow(index), "");
    g.frames(3);
    auto* orbit = g.find("Main Camera")->GetComponent<MyCamera>();
    ASSERT_EQ(orbit->Rotation.targetObject.get(), &g.find("Animals/Crocodile")->transform());
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto screenOf = [&](const std::string& path) {
        const Vector3 s = cam->WorldToScreenPoint(g.find(path)->transform().position() + Vector3{0, 0.6f, 0});
        return Vector2{s.x, s.y};
    };

    g.input.setMousePosition(screenOf("Animals/BigCat"));
    g.input.pressKey(KeyCode::Mouse0);
    g.frames(3);
    EXPECT_EQ(orbit->Rotation.targetObject.get(), &g.find("Animals/BigCat")->transform());

    GameObject* crate = g.find("Props/Crate0");
    const Vector3 before = crate->transform().position();
    // Projected only now, because the click on the big cat has changed what the camera orbits.
    const Vector2 at = screenOf("Props/Crate0");
    g.input.setMousePosition(at);
    g.input.setMouseButton(0, true);
    g.frames(2);
    EXPECT_TRUE(crate->GetComponent<DraggableScript>()->isDragged());
    // Read once the drag has begun, so the 150 pixel move is all that could turn the view before
    // the comparison.
    const float yaw = orbit->yaw();
    g.input.setMousePosition(at + Vector2{-150, 0});
    g.frames(2);
    g.input.setMouseButton(0, false);
    g.frames(2);
    EXPECT_GT(Vector3::Distance(crate->transform().position(), before), 0.5f);
    EXPECT_EQ(orbit->yaw(), yaw) << "dragging a crate does not turn the view";
}

}  // namespace
}  // namespace sj::test
