// A shipped level run headless with nobody at the controls, as the game runs it (physics,
// navigation, animation, every script), timed over a fixed number of frames after a
// warm-up. Prints the real-time factor (seconds of play per second of work), the cost of
// a frame and of a fixed step, and how many walkers and crowd agents the level runs.
//
//   taskset -c 0 build/release/bench/level_steps --scene Mode0Gameplay --level 14
//
// The same run, with a fixed seed and frame count, is what scripts/step_cost_check.sh
// counts instructions of under callgrind: the measured frames are all inside
// runMeasuredFrames, so callgrind collects only there.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameClasses.h"
#include "art/MeshCatalogue.h"
#include "art/SynthesisedClips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/InputState.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/MediaWorld.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/packages/PathMover.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/SavedKeys.h"
#include "platform/ui/UiEventSystem.h"
#include "playtest/GameplayScenes.h"
#include "playtest/LevelRunner.h"
#include "playtest/LevelSession.h"

namespace sj {

// Kept out of line and named, so that callgrind's --toggle-collect can find it.
// The frames run straight on the engine: the playtest's own look at the level after each
// frame is not part of the game's cost.
__attribute__((noinline)) void runMeasuredFrames(Engine& engine, double seconds, int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(seconds);
}

namespace {

struct Args {
    std::string content = "content";
    std::string scene = "Mode0Gameplay";
    int level = 14;
    int warmup = 60;
    int addWalkers = 0;  // copies of the level's own path movers, for a stress run
    int addAgents = 0;   // copies of the level's own crowd agents
    int frames = 600;
    unsigned seed = 7;
};

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string k = argv[i];
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (k == "--content") a.content = v;
        else if (k == "--scene") a.scene = v;
        else if (k == "--level") a.level = std::atoi(v.c_str());
        else if (k == "--warmup") a.warmup = std::atoi(v.c_str());
        else if (k == "--frames") a.frames = std::atoi(v.c_str());
        else if (k == "--add-walkers") a.addWalkers = std::atoi(v.c_str());
        else if (k == "--add-agents") a.addAgents = std::atoi(v.c_str());
        else if (k == "--seed") a.seed = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
        else return false;
    }
    return a.frames > 0 && a.warmup >= 0;
}

template <class T>
int countActive(Engine& engine) {
    int n = 0;
    for (GameObject* root : engine.roots())
        for (T* c : root->GetComponentsInChildren<T>(false))
            if (c->enabled()) ++n;
    return n;
}

template <class T>
std::vector<GameObject*> carriers(Engine& engine) {
    std::vector<GameObject*> out;
    for (GameObject* root : engine.roots())
        for (T* c : root->GetComponentsInChildren<T>(false))
            if (c->enabled()) out.push_back(&c->gameObject());
    return out;
}

// Copies of the level's own people, each a few steps beside the one it copies: a level
// as crowded as a stress test wants, with the routes and settings the level gives.
template <class T>
void addCopies(Engine& engine, int count) {
    const std::vector<GameObject*> originals = carriers<T>(engine);
    for (int i = 0; i < count && !originals.empty(); ++i) {
        GameObject& original = *originals[static_cast<size_t>(i) % originals.size()];
        const float ring = 1.5f + static_cast<float>(i / static_cast<int>(originals.size()));
        const float angle = static_cast<float>(i) * 2.39996f;
        const Vector3 at = original.transform().position() + Vector3{std::cos(angle) * ring, 0, std::sin(angle) * ring};
        engine.instantiate(original, at, original.transform().rotation(), original.transform().parent());
    }
}

}  // namespace
}  // namespace sj

int main(int argc, char** argv) {
    using namespace sj;
    Args args;
    if (!parse(argc, argv, args)) {
        std::cerr << "usage: level_steps [--content DIR] [--scene NAME] [--level N] [--warmup FRAMES]"
                     " [--frames FRAMES] [--seed N] [--add-walkers N] [--add-agents N]\n";
        return 2;
    }
    Log::SetSink([](LogLevel, std::string_view) {});
    registerGameClasses();
    AssetLibrary assets;
    registerSynthesisedClips(assets);
    registerArtAssets(assets);
    assets.loadManifest(args.content + "/assets.json");
    fillRecipeAssets(assets);
    SavedKeys keys;
    SavedKeys::SetCurrent(&keys);
    int status = 0;
    {
        Engine engine;
        PhysicsWorld physics(engine);
        MediaWorld media(engine);
        NavigationWorld navigation(engine);
        navigation.setDataDirectories(args.content + "/navmesh", "");
        InputState input(engine);
        UiEventSystem ui(engine);
        engine.templates().setDirectory(args.content + "/templates");
        std::string error;
        if (!engine.scenes().addScenesFromBuildFile(args.content + "/build.json", args.content + "/scenes", error)) {
            std::cerr << "level_steps: " << error << "\n";
            return 2;
        }
        const std::vector<GameplayScene> scenes = findGameplayScenes(engine);
        const GameplayScene* scene = nullptr;
        for (const GameplayScene& s : scenes)
            if (s.name == args.scene) scene = &s;
        if (!scene || args.level < scene->firstLevel || args.level >= scene->firstLevel + scene->levelCount) {
            std::cerr << "level_steps: no level " << args.level << " in a gameplay scene named '" << args.scene << "'\n";
            return 2;
        }
        // Nobody at the controls: the crocodile stands, everyone else goes about the level.
        LevelSession session(PlaytestWorld{engine, input, ui}, args.seed, *scene, args.level,
                             LevelRunner::startingKeys(*scene, args.level), false, std::nullopt,
                             [](long long, const LevelView&, double&) { return true; });
        double seconds = 0;
        // One frame lets the level spawn its people; the copies join them after it.
        if (session.next(seconds)) engine.frame(seconds);
        addCopies<PathMover>(engine, args.addWalkers);
        addCopies<NavMeshAgent>(engine, args.addAgents);
        for (int i = 0; i < args.warmup && session.next(seconds); ++i) engine.frame(seconds);
        const double gameStart = engine.time().timeAsDouble();
        const auto wallStart = std::chrono::steady_clock::now();
        runMeasuredFrames(engine, seconds, args.frames);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const double game = engine.time().timeAsDouble() - gameStart;
        const double steps = game / engine.time().fixedDeltaTime();
        std::cout << "level " << scene->name << " " << args.level << ": " << countActive<PathMover>(engine)
                  << " path movers, " << countActive<NavMeshAgent>(engine) << " crowd agents\n"
                  << "  " << args.frames << " frames, " << game << " s of play in " << wall * 1e3 << " ms\n"
                  << "  real-time factor " << (wall > 0 ? game / wall : 0) << "x, " << wall * 1e6 / args.frames
                  << " us a frame, " << (steps > 0 ? wall * 1e6 / steps : 0) << " us a fixed step's share\n";
        status = game > 0 ? 0 : 1;
    }
    SavedKeys::SetCurrent(nullptr);
    return status;
}
