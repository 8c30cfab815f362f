/*
 * Builds scenes from JSON text and checks that the helper components receive their fields, find
 * the objects they name and then work together over running frames. The fixture registers the
 * component classes, and load turns a text into an object tree. A tree then goes one of two ways:
 * the engine adopts it as live objects, or it is stored as a template from which copies are made.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/packages/DepthOfField.h"
#include "platform/packages/FollowCameraRig.h"
#include "platform/packages/FreeLookCamera.h"
#include "platform/packages/Minimap.h"
#include "platform/packages/PackagesClasses.h"
#include "platform/packages/ScalePulse.h"
#include "platform/packages/SplineMover.h"
#include "platform/packages/TypewriterText.h"
#include "platform/packages/WaypointMover.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiClasses.h"

namespace sj {
namespace {

class PackagesClasses : public ::testing::Test {
protected:
    // The texts name their components by class, so the classes are registered before a test loads
    // anything.
    void SetUp() override {
        registerUiClasses();
        registerPackagesClasses();
    }
    // A load error fails the test and shows the first message, but the check does not stop it: the
    // tree is returned as it is.
    ObjectTree load(const char* text) {
        ObjectTree tree;
        auto errors = SceneFileLoader(engine).loadText(text, "inline", tree);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        return tree;
    }
    Engine engine;
};

TEST_F(PackagesClasses, ASceneLaysOutEveryHelperWithItsFields) {
    // The text ties objects together by name: the boat takes its path from "Route", and the camera
    // rig and the map both follow "Boat". The route is laid out as child objects, A and B, rather
    // than as a list.
    engine.adopt(load(R"({"objects": [
        {"name": "Route", "components": [{"class": "WaypointPath"}], "children": [
            {"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [4, 0, 0]}]},
        {"name": "Boat", "position": [0, 0, -2], "components": [{"class": "SplineMover",
            "path": "Route", "speed": 2, "loopMode": 0, "rotateToPath": false}]},
        {"name": "Holder", "scale": [2, 2, 2], "components": [{"class": "ScalePulse",
            "pulsing": true, "scaleAmount": 0.2, "period": 0.5}]},
        {"name": "TutorialText", "components": [{"class": "Text"},
            {"class": "TypewriterText", "timePerCharacter": 0.1, "typeSound": "key"}]},
        {"name": "Camera", "components": [
            {"class": "FollowCameraRig", "target": "Boat", "offset": [0, 3, -6], "damping": 0},
            {"class": "FreeLookCamera", "yawSpeed": 90, "minPitch": -10},
            {"class": "DepthOfField", "focalLength": 2, "focalSize": 0.1, "aperture": 0.8}]},
        {"name": "Map", "components": [{"class": "Minimap", "player": "Boat", "height": 40}]}]})"));

    auto* boat = engine.find("Boat")->GetComponent<SplineMover>();
    // The path was given as an object's name and has to arrive as the WaypointPath component on
    // that object.
    EXPECT_EQ(boat->path.get(), engine.find("Route")->GetComponent<WaypointPath>());
    EXPECT_EQ(boat->loopMode, PathLoopMode::Once);
    EXPECT_FALSE(boat->rotateToPath);
    auto* dof = engine.find("Camera")->GetComponent<DepthOfField>();
    EXPECT_EQ(dof->focalLength, 2);
    EXPECT_FLOAT_EQ(dof->aperture, 0.8f);
    EXPECT_EQ(engine.find("Camera")->GetComponent<FreeLookCamera>()->minPitch, -10);
    EXPECT_EQ(engine.find("TutorialText")->GetComponent<TypewriterText>()->typeSound, "key");

    // Laid out with a route, the boat sets off by itself; the rig and the map follow it.
    std::vector<int> reached;
    // Set before the first frame, so that the arrival at waypoint 0 is not missed.
    boat->onWaypointReached = [&](int w) { reached.push_back(w); };
    // Four seconds at speed 2 are enough for 8 units; the boat has 2 to go to A and 4 more to B,
    // measured in straight lines.
    for (int i = 0; i < 200; ++i) engine.frame(0.02);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    // The boat ends on B at {4, 0, 0}. With damping 0 the rig stands exactly at its offset from
    // there, and the map 40 above.
    EXPECT_EQ(engine.find("Camera")->transform().position(), (Vector3{4, 3, -6}));
    EXPECT_EQ(engine.find("Map")->transform().position(), (Vector3{4, 40, 0}));
    // A pulse switched on in the scene swells around the scale laid out for it.
    auto* pulse = engine.find("Holder")->GetComponent<ScalePulse>();
    EXPECT_GE(engine.find("Holder")->transform().localScale().x, 2);
    // An empty text means the operation went through. The scale is compared with no frame in
    // between, so switching the pulse off must restore the laid out size at once.
    EXPECT_EQ(pulse->callOperation("SetPulsing", DataValue(false)), "");
    EXPECT_EQ(engine.find("Holder")->transform().localScale(), (Vector3{2, 2, 2}));
}

TEST_F(PackagesClasses, ACopiedTemplateKeepsItsMoverSettingsAndItsOwnRoute) {
    ObjectTree walker = load(R"({"objects": [{"name": "Walker", "active": false, "components": [
        {"class": "WaypointMover", "speed": 3, "loopMode": 2, "rotateToPath": false,
         "moveOnStart": false}]}]})");
    // The tree is moved into the store, so walker must not be used after this.
    engine.templates().add("Walker", std::move(walker));
    // The path "Boat/Route" leads to a child of the boat itself, so each copy has a route of its
    // own to refer to.
    ObjectTree boat = load(R"({"objects": [{"name": "Boat", "components": [
        {"class": "SplineMover", "path": "Boat/Route", "speed": 1.5}], "children": [
        {"name": "Route", "components": [{"class": "WaypointPath"}], "children": [
            {"name": "P", "position": [0, 0, 5]}]}]}]})");
    engine.templates().add("Boat", std::move(boat));
    std::string error;

    // The result of get is dereferenced unchecked, so the name must be one that was added above.
    GameObject* copy = Instantiate(*engine.templates().get("Walker", error), {1, 0, 1},
                                   Quaternion::identity());
    auto* mover = copy->GetComponent<WaypointMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->speed, 3);
    // The number 2 in the text stands for PingPong, as 0 does for Once in the scene above.
    EXPECT_EQ(mover->loopMode, PathLoopMode::PingPong);
    EXPECT_FALSE(mover->rotateToPath);
    EXPECT_FALSE(mover->moveOnStart);
    engine.frame(0.02);
    EXPECT_FALSE(mover->isMoving());

    GameObject* boatCopy = Instantiate(*engine.templates().get("Boat", error), {10, 0, 0},
                                       Quaternion::identity());
    auto* spline = boatCopy->GetComponent<SplineMover>();
    EXPECT_EQ(spline->speed, 1.5f);
    ASSERT_TRUE(spline->path);
    // Compared by address: the copy's mover must use the route below the copy. A reference still
    // leading to another boat's route would have the right name and yet fail here.
    EXPECT_EQ(&spline->path->gameObject(), &boatCopy->transform().Find("Route")->gameObject());
}

}  // namespace
}  // namespace sj
