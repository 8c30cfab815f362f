// One frame of a fighting level at one physics step (0.02 s): the shipped first gameplay
// scene on its real services (physics, navigation, media, input, UI events, every script),
// with 10 animals that fight back chasing the crocodile over the navigation mesh and 30
// people walking a route. Neither side can win, so the fight goes on for the whole run.
#include <benchmark/benchmark.h>

#include <string>

#include "art/MeshCatalogue.h"
#include "art/SynthesisedClips.h"
#include "creature/CreatureClasses.h"
#include "creature/DamageGiver.h"
#include "creature/EnemyAttackAI.h"
#include "effects/EffectsClasses.h"
#include "front_end/FrontEndClasses.h"
#include "level_play/LevelPlayClasses.h"
#include "level_play/ObjectiveHandler.h"
#include "level_play/TimeController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TimeState.h"
#include "platform/input/InputClasses.h"
#include "platform/input/InputState.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/MediaClasses.h"
#include "platform/media/MediaWorld.h"
#include "platform/nav/NavClasses.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/packages/PackagesClasses.h"
#include "platform/packages/PathMover.h"
#include "platform/packages/WaypointPath.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/Prefs.h"
#include "platform/store/SavedKeys.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiEventSystem.h"

namespace {

using namespace sj;

struct FightLevel {
    SavedKeys keys;
    AssetLibrary assets;
    Engine engine;
    PhysicsWorld physics{engine};
    MediaWorld media{engine};
    InputState input{engine};
    UiEventSystem ui{engine};
    NavigationWorld nav{engine};

    FightLevel() {
        registerUiClasses();
        registerMediaClasses();
        registerPhysicsClasses();
        registerPackagesClasses();
        registerLevelPlayClasses();
        registerCreatureClasses();
        registerInputClasses();
        registerFrontEndClasses();
        registerEffectsClasses();
        registerNavClasses();
        registerSynthesisedClips(assets);
        registerArtAssets(assets);
        const std::string content = std::string(SJ_BENCH_SOURCE_DIR) + "/content";
        assets.loadManifest(content + "/assets.json");
        fillRecipeAssets(assets);
        SavedKeys::SetCurrent(&keys);
        engine.templates().setDirectory(content + "/templates");
        nav.setDataDirectories(content + "/navmesh", "");
        std::string error;
        engine.scenes().addScenesFromBuildFile(content + "/build.json", content + "/scenes", error);
        Prefs::SetInt("Level", 3);
        Prefs::SetInt("UnlockedLevel0", 3);
        engine.scenes().loadNow(engine.scenes().buildIndexOf("Mode0Gameplay"));
        engine.frame(0.02);
        ObjectiveHandler::instance->CloseAllTutorials();
        engine.frame(0.02);
        // Neither side wins and the clock never runs out: the fight lasts the whole run.
        DamageGiver::instance->MaxHealth = 1e9f;
        DamageGiver::instance->Damage = 0;
        TimeController::Instance->timeToCompleteLevel = 1e9f;

        // Nine more fighters in a ring 10 to 14 away, within sight; thirty walkers on the
        // level's route.
        std::string err;
        GameObject* cat = engine.templates().get("BigCat", err);
        GameObject* boar = engine.templates().get("Boar", err);
        GameObject* human = engine.templates().get("Human", err);
        auto* route = engine.find("Levels/Level4/Route")->GetComponent<WaypointPath>();
        for (int i = 0; i < 9; ++i) {
            const float a = 0.7f * static_cast<float>(i);
            const float r = 10 + static_cast<float>(i % 3) * 2;
            Instantiate(i % 2 ? *boar : *cat, {std::sin(a) * r, 0, 8 + std::cos(a) * r}, Quaternion::identity())
                ->SetActive(true);
        }
        for (int i = 0; i < 30; ++i) {
            GameObject* walker = Instantiate(*human, {-20 + static_cast<float>(i) * 1.4f, 0, 8 + static_cast<float>(i % 2) * 10},
                                             Quaternion::identity());
            if (auto* mover = walker->GetComponent<PathMover>()) mover->SetPath(route);
            walker->SetActive(true);
        }
        for (int i = 0; i < 100; ++i) engine.frame(0.02);  // two seconds: the chase is on
    }
    ~FightLevel() { SavedKeys::SetCurrent(nullptr); }
};

void BM_FightingLevelStep(benchmark::State& state) {
    Log::SetSink([](LogLevel, std::string_view) {});
    FightLevel level;
    for (auto _ : state) level.engine.frame(0.02);
    int fighters = 0, attacking = 0, walkers = 0;
    for (GameObject* root : level.engine.roots()) {
        if (!root->activeInHierarchy()) continue;
        if (auto* e = root->GetComponent<EnemyAttackAI>(); e && e->enabled()) {
            ++fighters;
            attacking += e->isAttacking;
        }
        walkers += root->CompareTag("Human");
    }
    state.counters["fighters"] = fighters;
    state.counters["attacking"] = attacking;
    state.counters["walkers"] = walkers;
    state.counters["agents_on_mesh"] = level.nav.agentsOnMesh();
    state.counters["time_scale"] = Time::timeScale();
    Log::SetSink(nullptr);
}
BENCHMARK(BM_FightingLevelStep)->Unit(benchmark::kMicrosecond);

}  // namespace
