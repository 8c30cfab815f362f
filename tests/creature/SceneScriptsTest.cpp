// The small scene scripts: the tap-to-select ray and the orbit camera, the prey triggers
// and dragging with a finger or the mouse.
#include <gtest/gtest.h>

#include <cmath>

#include "creature/CreatureClasses.h"
#include "creature/DraggableScript.h"
#include "creature/EnemyHealthBar.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "creature/HenDestry.h"
#include "creature/MyCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/media/Animator.h"
#include "platform/media/Camera.h"
#include "platform/media/MediaWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace sj::test {
namespace {

// A nonzero layer and a tag must both match: with layer 8 and tag Player, a Player on layer 0 is
// refused and so is an Animal on layer 8. A zero layer leaves the choice to the tag, so a Player
// on layer 3 is still accepted.
TEST(TapSelection, TheTagAndLayerRule) {
    struct Case {
        int layer;
        const char* tag;
        const char* objectTag;
        int objectLayer;
        bool selected;
    };
    const Case cases[] = {
        {8, "Player", "Player", 8, true},  {8, "Player", "Player", 0, false}, {8, "Player", "Animal", 8, false},
        {0, "Player", "Player", 3, true},  {0, "Player", "Animal", 3, false}, {8, "", "Animal", 8, true},
        {8, "", "Animal", 2, false},       {0, "", "", 0, true},              {0, "", "Animal", 5, false},
    };
    for (const Case& c : cases) {
        Rays r;
        r.layer = c.layer;
        r.Tag = c.tag;
        EXPECT_EQ(r.selects(c.objectTag, c.objectLayer), c.selected)
            << c.layer << " '" << c.tag << "' on '" << c.objectTag << "' layer " << c.objectLayer;
    }
}

// Three boxes round the origin and an orbit camera that starts 8 units from the first one. The
// first two share tag and layer; the third differs in its tag, which is what makes it the refused
// object in the click test.
class OrbitScene : public ::testing::Test {
protected:
    void SetUp() override {
        registerCreatureClasses();
        Camera::setScreenSize(1280, 720);
        first = box("First", {-3, 0, 0}, "Player", 8);
        second = box("Second", {3, 0, 0}, "Player", 8);
        other = box("Other", {0, 0, 3}, "Animal", 8);
        GameObject* cam = engine.createObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().setPosition({0, 4, -10});
        camera = cam->AddComponent<Camera>();
        orbit = cam->AddComponent<MyCamera>();
        // The target and the distance are set before the first frame, so the frame at the end of
        // SetUp already puts the camera in its place and each test starts from a settled view.
        orbit->Rotation.targetObject = &first->transform();
        orbit->Rotation.distance = 8;
        orbit->Rotation.height = 0;
        frame();
    }
    // Every box gets a collider so that rays can hit it. The size is only a starting value: a test
    // may change it afterwards, and must then run a frame before it relies on ray casts.
    GameObject* box(const char* name, const Vector3& at, const char* tag, int layer) {
        GameObject* b = engine.createObject(name);
        b->transform().setPosition(at);
        b->tag = tag;
        b->layer = layer;
        b->AddComponent<BoxCollider>()->size = {1.5f, 1.5f, 1.5f};
        return b;
    }
    void frame() { engine.frame(0.02); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Pixel position of the object's centre. The depth in z is dropped, so a test that needs it
    // asks the camera directly.
    Vector2 screenOf(const GameObject* o) const {
        const Vector3 s = camera->WorldToScreenPoint(o->transform().position());
        return {s.x, s.y};
    }
    // The pointer is placed before the press, so the ray goes through the intended pixel. Both
    // frames have run by the time this returns, and callers can check the outcome at once.
    void click(const Vector2& at) {
        input.setMousePosition(at);
        input.pressKey(KeyCode::Mouse0);
        frames(2);
    }
    // Measures to whatever the target is now, so after a successful click it refers to the newly
    // selected object.
    float distanceToTarget() const {
        return Vector3::Distance(orbit->transform().position(), orbit->Rotation.targetObject->position());
    }

    // The engine is declared first because the three worlds are built on it; members are destroyed
    // in reverse order, so it also outlives them.
    Engine engine;
    PhysicsWorld physics{engine};
    InputState input{engine};
    MediaWorld media{engine};
    GameObject *first = nullptr, *second = nullptr, *other = nullptr;
    Camera* camera = nullptr;
    MyCamera* orbit = nullptr;
};

// A click on a selectable object makes it the target and the camera settles round it; a
// click on one that the rule refuses changes nothing but is still what the ray hit.
TEST_F(OrbitScene, AClickSelectsTheTargetAndTheCameraSettlesRoundIt) {
    EXPECT_NEAR(distanceToTarget(), 8, 0.01f);
    click(screenOf(second));
    EXPECT_EQ(orbit->Rotation.targetObject.get(), &second->transform());
    EXPECT_FALSE(orbit->Rotation.Arrange) << "settled in the same frame";
    EXPECT_EQ(orbit->RaysCaster.hitted.get(), &second->transform());
    frame();
    EXPECT_NEAR(distanceToTarget(), 8, 0.01f);
    // A dot product above 0.999 between unit vectors means the camera looks within about 2.6
    // degrees of the target's centre.
    const Vector3 ahead = orbit->transform().forward();
    const Vector3 toTarget = (second->transform().position() - orbit->transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(ahead, toTarget), 0.999f);

    click(screenOf(other));
    EXPECT_EQ(orbit->Rotation.targetObject.get(), &second->transform());
    EXPECT_EQ(orbit->RaysCaster.hitted.get(), &other->transform());
}

// Dragging turns the view; the zoom stops at its limits; left alone it turns by itself.
TEST_F(OrbitScene, DragOrbitsZoomStaysWithinLimitsAndIdleRotationStartsLater) {
    const float yaw = orbit->yaw();
    // The press settles at x = 600 before the pointer moves, so the next frame sees a drag of
    // exactly 700 - 600 = 100 pixels.
    input.setMousePosition({600, 300});
    input.setMouseButton(0, true);
    frames(2);
    input.setMousePosition({700, 300});
    frame();
    EXPECT_NEAR(orbit->yaw() - yaw, 100 * orbit->Rotation.orbitSpeed, 0.01f);
    // The first button is released before the zoom part, so the large pointer moves below do not
    // count as orbiting.
    input.setMouseButton(0, false);
    frame();

    input.setMouseButton(1, true);
    frames(2);
    input.setMousePosition({700, -5000});  // far down: zoom out, up to the limit
    frames(2);
    EXPECT_EQ(orbit->Rotation.distance, orbit->Rotation.maxDistance);
    input.setMousePosition({700, 9000});
    frames(2);
    // The limits are compared exactly: the distance must be clamped to the limit itself, not
    // merely come close to it.
    EXPECT_EQ(orbit->Rotation.distance, orbit->Rotation.minDistance);
    input.setMouseButton(1, false);
    frames(2);
    EXPECT_NEAR(distanceToTarget(), orbit->Rotation.minDistance, 0.01f);

    const float still = orbit->yaw();
    frames(140);  // 2.8 s: not yet
    EXPECT_NEAR(orbit->yaw(), still, 1e-3f);
    // With the 2 frames after the release, the view has been left alone for 2.84 s so far, and 60
    // more frames bring that to about 4 s. Gaining more than half of idleRotationSpeed shows that
    // the turning began in between.
    frames(60);
    EXPECT_GT(orbit->yaw(), still + 0.5f * orbit->Rotation.idleRotationSpeed);
}

// Something between the camera and its target: the camera comes in front of it.
TEST_F(OrbitScene, AnObstacleBringsTheCameraInFrontOfIt) {
    // Unit vector from the target towards the camera. The wall stands 5 along it, between the
    // target and the camera at 8.
    const Vector3 back = (orbit->transform().position() - first->transform().position()).normalized();
    GameObject* wall = box("Wall", first->transform().position() + back * 5, "Untagged", 0);
    wall->GetComponent<BoxCollider>()->size = {6, 6, 0.5f};
    // Turns the thin z side along the line of sight. At 0.5 thick, the face towards the target is
    // 5 - 0.25 = 4.75 away, so the camera has to end up between 4 and 5.
    wall->transform().setRotation(Quaternion::LookRotation(back));
    frames(2);
    EXPECT_LT(distanceToTarget(), 5);
    EXPECT_GT(distanceToTarget(), 4);
}

// A press on the object picks it up; it then follows the pointer at its own depth,
// keeping the offset between it and the pointer, until the press ends.
TEST_F(OrbitScene, DraggingFollowsThePointerAtTheSameDepthWithoutAJump) {
    orbit->SetEnabled(false);  // a still camera for this one
    // The camera looks along +z from z = -12, so the crate at z = -4 is straight ahead at a depth
    // of 8, in the middle of the screen.
    camera->transform().setPosition({0, 5, -12});
    camera->transform().setRotation(Quaternion::identity());
    GameObject* crate = box("Crate", {0, 5, -4}, "Untagged", 0);  // clear of the other boxes
    auto* body = crate->AddComponent<Rigidbody>();
    // Without this the crate would fall, and the height check below would measure gravity instead
    // of the drag.
    body->useGravity = false;
    auto* drag = crate->AddComponent<DraggableScript>();
    frame();
    const Vector2 at = screenOf(crate) + Vector2{20, 10};  // off its centre
    input.setMousePosition(at);
    input.setMouseButton(0, true);
    frames(2);
    ASSERT_TRUE(drag->isDragged());
    EXPECT_TRUE(DraggableScript::dragging());
    EXPECT_NEAR(crate->transform().position().x, 0, 1e-3f) << "no jump to the pointer";
    input.setMousePosition(at + Vector2{200, 0});
    frames(2);
    const Vector3 p = crate->transform().position();
    const float depth = camera->WorldToScreenPoint(p).z;
    EXPECT_NEAR(depth, drag->screenPoint.z, 1e-3f);
    // The crate was gripped 20 pixels to the left of the pointer and must stay there. From a
    // centre at x = 640 the pointer goes from 660 to 860, and the crate's centre to 840.
    EXPECT_NEAR(screenOf(crate).x, at.x + 200 - 20, 0.5f);
    EXPECT_NEAR(p.y, 5, 1e-3f);
    input.setMouseButton(0, false);
    frames(2);
    EXPECT_FALSE(drag->isDragged());
    // This flag is static and so shared by all draggable objects; it has to clear with the
    // release, not just the state of this crate.
    EXPECT_FALSE(DraggableScript::dragging());
    // Moves the pointer another 200 pixels with no button held; the crate must stay where it was
    // dropped.
    input.setMousePosition(at + Vector2{400, 0});
    frames(2);
    EXPECT_NEAR(crate->transform().position().x, p.x, 1e-3f);
}

// Each of the three trigger scripts answers some prey tags and ignores others. HenDestry starts on
// hen but not on deer1, and HenDestry1 the other way round.
TEST(PreyTriggers, TheRightPreyStartsThePreparedAnimation) {
    struct Case {
        int script;  // 0 HenDestry, 1 HenDestry1, 2 HenDestry2
        const char* tag;
        bool starts;
    };
    const Case cases[] = {{0, "hen", true}, {0, "deer1", false}, {1, "deer1", true}, {1, "hen", false},
                          {2, "hen", true}, {2, "Player", false}};
    for (const Case& c : cases) {
        registerCreatureClasses();
        Engine engine;
        std::vector<std::string> lines;
        Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
        GameObject* croc = engine.createObject("Croc");
        auto* machine = croc->AddComponent<Animator>();
        // The animator starts switched off, so finding it enabled afterwards can only be the
        // trigger's doing.
        machine->SetEnabled(false);
        GameObject* volume = engine.createObject("Volume");
        GameObject* prey = engine.createObject("Prey");
        prey->tag = c.tag;
        auto* collider = prey->AddComponent<BoxCollider>();
        switch (c.script) {
            case 0: volume->AddComponent<HenDestry>()->carcodile = croc; break;
            case 1: volume->AddComponent<HenDestry1>()->carcodile = croc; break;
            default: volume->AddComponent<HenDestry2>()->carcodile = croc; break;
        }
        // There is no physics world here, so the trigger is called by hand. The script was added
        // last, which makes it the back of the component list.
        volume->components().back()->OnTriggerEnter(*collider);
        // The sink writes to a local vector by reference and must be removed before that vector
        // goes out of scope at the end of this pass.
        Log::SetSink(nullptr);
        EXPECT_EQ(machine->enabled(), c.starts) << c.script << " " << c.tag;
        // A matching prey must log this one line and nothing else, so a second start or a stray
        // message fails the case too.
        EXPECT_EQ(lines == std::vector<std::string>{"shhothen"}, c.starts) << c.script << " " << c.tag;
    }
}

}  // namespace
}  // namespace sj::test

namespace sj::test {
namespace {

// The bar over an animal sits at the animal's screen point above it, and shrinks away
// while that point is behind the camera.
TEST_F(OrbitScene, AHealthBarFollowsItsAnimalOnScreen) {
    orbit->SetEnabled(false);
    camera->transform().setPosition({0, 0, -10});
    camera->transform().setRotation(Quaternion::identity());
    GameObject* canvas = engine.createObject("Bars");
    auto* c = canvas->AddComponent<Canvas>();
    c->scaleWithScreenSize = false;
    // The bar's anchors sit at the canvas corner where screen coordinates start, so its anchored
    // position is the pixel position divided by this factor: a point at 400 pixels gives 200.
    c->scaleFactor = 2;
    GameObject* bar = engine.createObject("Bar", &canvas->transform());
    auto* rect = bar->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    auto* follow = bar->AddComponent<EnemyHealthBar>();
    follow->target = &first->transform();
    follow->height = 2;
    frame();
    const Vector3 s = camera->WorldToScreenPoint(first->transform().position() + Vector3{0, 2, 0});
    EXPECT_NEAR(rect->anchoredPosition().x, s.x / 2, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition().y, s.y / 2, 1e-3f);
    EXPECT_EQ(bar->transform().localScale(), Vector3::one());
    // Half a turn about the vertical puts the animal behind the camera without moving either of
    // them.
    camera->transform().setRotation(Quaternion::Euler(0, 180, 0));
    frame();
    EXPECT_EQ(bar->transform().localScale(), Vector3::zero());
}

}  // namespace
}  // namespace sj::test
