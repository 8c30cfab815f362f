#pragma once
// A level in miniature for the crocodile's tests: an engine with physics, input and
// media, the shipped templates (crocodile, people, animal, carried bodies, blood) on a
// flat ground, the level handler and the HUD from the level-play folder with just the
// parts the bite road touches, and a follow camera with a free-look switch.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "creature/CreatureClasses.h"
#include "people/PeopleClasses.h"
#include "art/SynthesisedClips.h"
#include "art/MeshCatalogue.h"
#include "creature/DamageGiver.h"
#include "creature/HealthManager.h"
#include "creature/Human_Controller1.h"
#include "level_play/ObjectiveHandler.h"
#include "level_play/UiManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/media/Animation.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/MediaClasses.h"
#include "platform/media/MediaWorld.h"
#include "platform/packages/FreeLookCamera.h"
#include "platform/packages/PackagesClasses.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiClasses.h"

namespace sj::test {

class CreatureTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;  // one frame of one physics step

    AssetLibrary assets;
    Engine engine;
    PhysicsWorld physics{engine};
    InputState input{engine};
    MediaWorld media{engine};
    GameObject* croc = nullptr;
    Human_Controller1* controller = nullptr;
    DamageGiver* teeth = nullptr;
    Rigidbody* body = nullptr;
    ObjectiveHandler* level = nullptr;
    UiManager* hud = nullptr;
    GameObject* revivePanel = nullptr;
    FreeLookCamera* freeLook = nullptr;

    CreatureTest() {
        registerPhysicsClasses();
        registerMediaClasses();
        registerUiClasses();
        registerPackagesClasses();
        registerCreatureClasses();
        registerPeopleClasses();  // the crocodile's body trigger
        registerSynthesisedClips(assets);
        registerArtAssets(assets);
        engine.templates().setDirectory(std::string(SJ_SOURCE_DIR) + "/content/templates");
    }

    void SetUp() override {
        GameObject* ground = engine.createObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {400, 1, 400};

        GameObject* rig = engine.createObject("CameraRig");
        freeLook = rig->AddComponent<FreeLookCamera>();
        GameObject* cam = engine.createObject("Main Camera", &rig->transform());
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();

        croc = spawn("Crocodile", {0, 0, 0});
        ASSERT_NE(croc, nullptr);
        controller = croc->GetComponent<Human_Controller1>();
        teeth = croc->GetComponent<DamageGiver>();
        body = croc->GetComponent<Rigidbody>();

        // The level handler and the HUD take part only through the calls the bite road
        // makes; their own scene start stays off.
        GameObject* handler = engine.createObject("Level");
        level = handler->AddComponent<ObjectiveHandler>();
        level->SetEnabled(false);
        level->Player = croc;
        Level l;
        l.All.resize(1);
        l.All[0].type = ObjectiveTypes::Kill;
        l.All[0].AsociatedObjects.resize(3);
        level->AllObjectives.push_back(std::move(l));
        level->Enemies = 3;

        GameObject* canvas = engine.createObject("Hud");
        hud = canvas->AddComponent<UiManager>();
        hud->SetEnabled(false);
        revivePanel = engine.createObject("RevivePanel", &canvas->transform());
        revivePanel->SetActive(false);
        hud->RevivePanel = revivePanel;

        frames(1);  // everything starts
    }

    GameObject* spawn(const std::string& templateName, const Vector3& at, float yaw = 0) {
        std::string error;
        GameObject* original = engine.templates().get(templateName, error);
        EXPECT_NE(original, nullptr) << error;
        if (!original) return nullptr;
        return Instantiate(*original, at, Quaternion::Euler(0, yaw, 0));
    }

    void frames(int n, double seconds = kStep) {
        for (int i = 0; i < n; ++i) engine.frame(seconds);
    }
    // Runs frames of `step` until `seconds` of game time have passed.
    void runFor(double seconds, double step = kStep) {
        const double end = engine.time().timeAsDouble() + seconds - 1e-9;
        while (engine.time().timeAsDouble() < end) engine.frame(step);
    }
    double now() { return engine.time().timeAsDouble(); }
    // Frames until the attack flag drops; -1 if it holds for `limit` frames.
    int framesUntilAttackEnds(int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (!controller->isAttack) return i;
        }
        return -1;
    }

    void stick(float vertical, float horizontal = 0) {
        input.setAxisOverride("Vertical", vertical);
        input.setAxisOverride("Horizontal", horizontal);
    }
    void releaseStick() { stick(0, 0); }

    std::string clip() { return controller->Person ? controller->Person->currentClip() : std::string(); }
    float yaw() { return croc->transform().eulerAngles().y; }
    Vector3 position() { return croc->transform().position(); }
};

// Signed heading change in degrees, from a to b, in (-180, 180].
inline float turned(float a, float b) {
    float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
    return d == -180.0f ? 180.0f : d;
}

}  // namespace sj::test
