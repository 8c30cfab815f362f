/*
 * Checks that the effect scripts can be found by name, described and laid out from a scene file.
 * The fixture registers the classes first, since both the registry lookup and the loader depend on
 * it. One test compares each class description with a table; the other loads a scene, hands it to
 * the engine, and reads the fields before any frame runs. It then runs a single frame and calls
 * one operation by name to show that the loaded scripts work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/AutoDOF.h"
#include "effects/CinamaticCam.h"
#include "effects/EffectsClasses.h"
#include "effects/MoveCameraToCharacter.h"
#include "effects/Rotate.h"
#include "effects/Tag.h"
#include "effects/UnderWaterCamera.h"
#include "effects/csAnimationPlay.h"
#include "effects/lerpDOF.h"
#include "effects/playevents.h"
#include "effects/secondaryCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/media/MediaClasses.h"
#include "platform/media/MeshRenderer.h"
#include "platform/packages/PackagesClasses.h"

namespace sj {
namespace {

class EffectsClasses : public ::testing::Test {
protected:
    void SetUp() override {
        // The media and package classes are registered as well because the effect scripts work
        // alongside components such as the depth-of-field effect and the mesh renderer.
        registerMediaClasses();
        registerPackagesClasses();
        registerEffectsClasses();
    }
    Engine engine;
};

// What the registry must report for one class. Whole lists are compared, so a missing, extra or
// reordered entry fails, and a new field on a script has to be added to the table too.
struct Described {
    const char* cls;
    std::vector<std::string> fields;      // in declaration order
    std::vector<std::string> operations;
};

TEST_F(EffectsClasses, EveryScriptDescribesItsFieldsInOrderAndItsBoundOperations) {
    const std::vector<Described> table = {
        {"CinamaticCam", {"EatPosition", "isRotating"}, {}},
        {"MoveCameraToCharacter", {"Target"}, {}},
        {"Rotate", {"speed"}, {}},
        {"playevents", {"chicks1", "chicks2", "blood"}, {"playanim", "wait"}},
        {"AutoDOF", {"delay", "cameraTransform", "dof"}, {}},
        {"lerpDOF", {"startFL", "lerpTo", "damping", "Optimizer", "PingPong"}, {}},
        {"MeshSortingOrder", {}, {}},
        {"Tag", {"tag"}, {}},
        {"secondaryCamera", {}, {}},
        {"UnderWaterCamera", {}, {}},
        {"csAnimationPlay", {}, {}},
    };
    for (const Described& d : table) {
        // The registry is global, not part of the engine, so the lookup needs no scene. Stopping
        // on a null description protects the reads below.
        const ClassDescription* desc = ClassRegistry::global().find(d.cls);
        ASSERT_NE(desc, nullptr) << d.cls;
        ASSERT_TRUE(desc->create) << d.cls;
        std::vector<std::string> fields, ops;
        for (const auto& f : desc->fields.entries()) fields.push_back(f.name);
        for (const auto& o : desc->operations) ops.push_back(o.name);
        EXPECT_EQ(fields, d.fields) << d.cls;
        EXPECT_EQ(ops, d.operations) << d.cls;
    }
}

TEST_F(EffectsClasses, ASceneFileLaysOutEveryScriptWithItsFieldsAndDefaults) {
    ObjectTree tree;
    auto errors = SceneFileLoader(engine).loadFile(
        std::string(SJ_FIXTURES_DIR) + "/effects/effects_scene.json", tree);
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The tree's objects are moved into the engine here; lookups by path work only after this, and
    // the tree must not be used again.
    engine.adopt(std::move(tree));
    // Looks an object up by its path, with a slash between parent and child as in Farm/Blood.
    auto on = [&](const char* path) { return engine.find(path); };

    auto* cut = on("CutCamera")->GetComponent<CinamaticCam>();
    // References are written in the file as names, so comparing addresses shows that they were
    // resolved to the very objects now in the engine.
    EXPECT_EQ(cut->EatPosition.get(), &on("EatPosition")->transform());
    EXPECT_TRUE(cut->isRotating);
    EXPECT_EQ(on("CameraHolder")->GetComponent<MoveCameraToCharacter>()->Target.get(), on("Croc"));
    EXPECT_EQ(on("Coin")->GetComponent<Rotate>()->speed, 45);
    EXPECT_EQ(on("Coin")->GetComponent<Tag>()->tag, "Pickup");
    auto* events = on("Cut")->GetComponent<playevents>();
    EXPECT_EQ(events->chicks1.get(), on("Farm/Chicks1"));
    EXPECT_EQ(events->chicks2.get(), on("Farm/Chicks2"));
    EXPECT_EQ(events->blood.get(), on("Farm/Blood"));

    auto* mainFocus = on("MainCamera")->GetComponent<AutoDOF>();
    EXPECT_EQ(mainFocus->delay, 2);
    // The effect has to be the one on the same camera, not that of another camera in the scene.
    EXPECT_EQ(mainFocus->dof.get(), on("MainCamera")->GetComponent<DepthOfField>());
    EXPECT_EQ(mainFocus->cameraTransform.get(), &on("MainCamera")->transform());
    auto* menuFocus = on("MenuCamera")->GetComponent<lerpDOF>();
    EXPECT_EQ(menuFocus->startFL, 3);  // laid out: not taken from the effect's 4
    EXPECT_EQ(menuFocus->lerpTo, 6);
    EXPECT_EQ(menuFocus->damping, 0.5f);
    EXPECT_EQ(menuFocus->Optimizer, 0.1f);
    EXPECT_FALSE(menuFocus->PingPong);

    // This camera shows the defaults: a glide to 8 with damping 0.25 that turns back at the ends.
    // No frame has run yet, so the start value of 5 was already read from the effect when the
    // scene was adopted.
    auto* plainLerp = on("PlainCamera")->GetComponent<lerpDOF>();
    EXPECT_EQ(plainLerp->startFL, 5);  // 0 by default: the effect's focal length
    EXPECT_EQ(plainLerp->lerpTo, 8);
    EXPECT_EQ(plainLerp->damping, 0.25f);
    EXPECT_EQ(plainLerp->Optimizer, 0.25f);
    EXPECT_TRUE(plainLerp->PingPong);
    EXPECT_EQ(on("PlainCamera")->GetComponent<AutoDOF>()->delay, 1);
    EXPECT_EQ(on("Coin")->GetComponent<Rotate>()->speed, 45);

    EXPECT_TRUE(on("SecondCamera")->GetComponent<secondaryCamera>());
    EXPECT_TRUE(on("WaterCamera")->GetComponent<UnderWaterCamera>());
    EXPECT_TRUE(on("Intro")->GetComponent<csAnimationPlay>());
    // Read through the renderer, since MeshSortingOrder itself describes no fields. The value must
    // be in place before the first frame.
    EXPECT_EQ(on("Splash")->GetComponent<MeshRenderer>()->sortingOrder, 1000);

    // Laid out, they run: the holder joins the crocodile, the cut camera starts turning,
    // and the bound cut-scene call works by name.
    engine.frame(0.02);
    // The crocodile's world position, reached after a single frame.
    EXPECT_EQ(on("CameraHolder")->transform().position(), (Vector3{1, 2, 3}));
    EXPECT_NE(on("CutCamera")->transform().rotation(), Quaternion::identity());
    // Called by name, as an animation event would do it. The checks below follow with no frame in
    // between, so the operation must show the blood and hide the first chicks at once.
    EXPECT_EQ(events->callOperation("playanim", DataValue()), "");
    EXPECT_TRUE(on("Farm/Blood")->activeSelf());
    EXPECT_FALSE(on("Farm/Chicks1")->activeSelf());
}

}  // namespace
}  // namespace sj
