// One frame with its fixed step of a level with 60 people on a navigation mesh who walk
// their routes and flee from a crocodile that keeps chasing the nearest of them: physics
// with every sensing volume and danger zone, the crowd, the people's scripts and the
// crocodile's body trigger.
//
//   build/release/bench/people_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "creature/CreatureClasses.h"
#include "creature/Human_Controller1.h"
#include "level_play/LevelPlayClasses.h"
#include "people/NpcController.h"
#include "people/PeopleClasses.h"
#include "people/ScaredFindDirection.h"
#include "people/Trigger_Quarv.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/media/Animator.h"
#include "platform/media/MediaClasses.h"
#include "platform/nav/NavClasses.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavigationWorld.h"
#include "platform/packages/PackagesClasses.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/UiClasses.h"

namespace sj {
namespace {

// Moves the crocodile stand-in at running speed towards the nearest person.
class Chaser : public Component {
public:
    static void Describe(ClassBuilder<Chaser>&) {}
    std::vector<Transform*> prey;
    void Update() override {
        Transform& t = transform();
        const Vector3 me = t.position();
        Transform* best = nullptr;
        float bestDistance = 1e9f;
        for (Transform* p : prey) {
            const float d = Vector3::Distance(p->position(), me);
            if (d > 1.5f && d < bestDistance) bestDistance = d, best = p;
        }
        if (!best) return;
        Vector3 step = best->position() - me;
        step.y = 0;
        t.setPosition(me + step.normalized() * 8.0f * 0.02f);
    }
};

// Keeps the log quiet for the whole life of a level, its teardown included.
struct QuietLog {
    QuietLog() { Log::SetSink([](LogLevel, std::string_view) {}); }
    ~QuietLog() { Log::SetSink(nullptr); }
};

struct Level {
    Level() {
        registerUiClasses();
        registerMediaClasses();
        registerNavClasses();
        registerPhysicsClasses();
        registerPackagesClasses();
        registerLevelPlayClasses();
        registerCreatureClasses();
        registerPeopleClasses();
        ClassRegistry::global().add<Chaser>("BenchChaser");
        Random::InitState(3);

        GameObject* ground = engine.createObject("Ground");
        ground->SetActive(false);
        ground->AddComponent<NavMeshSurface>()->voxelSize = 0.5f;
        ground->AddComponent<NavMeshSource>()->boxes.push_back({{0, -0.5f, 0}, {300, 1, 300}});
        ground->SetActive(true);

        GameObject* croc = engine.createObject("Crocodile");
        croc->tag = "Player";
        croc->transform().setPosition({0, 0, 0});
        auto* body = croc->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        croc->AddComponent<CapsuleCollider>()->center = {0, 0.6f, 0};
        croc->AddComponent<Human_Controller1>();
        auto* chaser = croc->AddComponent<Chaser>();
        GameObject* sense = engine.createObject("Body", &croc->transform());
        sense->tag = "Body";
        auto* senseBody = sense->AddComponent<Rigidbody>();
        senseBody->isKinematic = true;
        senseBody->useGravity = false;
        sense->AddComponent<CapsuleCollider>()->isTrigger = true;
        sense->AddComponent<Trigger_Quarv>();

        for (int i = 0; i < 60; ++i) {
            const float a = static_cast<float>(i) / 60 * 6.2832f;
            const float r = 12 + static_cast<float>(i % 5) * 8;
            const Vector3 at{std::cos(a) * r, 0, std::sin(a) * r};
            GameObject* p = engine.createObject("Person");
            p->SetActive(false);
            p->tag = "Human";
            p->transform().setPosition(at);
            // No body of its own, as in the levels: the volumes of two people never pair up.
            p->AddComponent<CapsuleCollider>()->center = {0, 0.9f, 0};
            p->AddComponent<NavMeshAgent>()->speed = 3.2f;
            auto* machine = p->AddComponent<Animator>();
            for (const char* name : {"idle", "walk", "run"}) machine->parameters.push_back({name, AnimatorParameterType::Bool, 0});
            auto* npc = p->AddComponent<NpcController>();
            npc->patrolling = true;
            npc->RandomPath = i % 2 == 0;
            for (int w = 0; w < 3; ++w) {
                GameObject* point = engine.createObject("Waypoint");
                point->transform().setPosition(at + Vector3{static_cast<float>(w * 9 - 9), 0, static_cast<float>((w % 2) * 9)});
                npc->WayPoint.emplace_back(point);
            }
            const struct {
                Vector3 at;
                ScaryDirection run;
            } volumes[] = {{{0, 1, 4.5f}, ScaryDirection::Backward}, {{0, 1, -4.5f}, ScaryDirection::Forward},
                           {{-4.5f, 1, 0}, ScaryDirection::Right}, {{4.5f, 1, 0}, ScaryDirection::Left}};
            for (const auto& v : volumes) {
                GameObject* volume = engine.createObject("Sense", &p->transform());
                volume->transform().setLocalPosition(v.at);
                auto* box = volume->AddComponent<BoxCollider>();
                box->isTrigger = true;
                box->size = {5, 2, 5};
                volume->AddComponent<ScaredFindDirection>()->RunDirection = v.run;
            }
            GameObject* zone = engine.createObject("DangerZone", &p->transform());
            zone->tag = "people";
            auto* sphere = zone->AddComponent<SphereCollider>();
            sphere->isTrigger = true;
            sphere->radius = 8;
            p->SetActive(true);
            chaser->prey.push_back(&p->transform());
            poses.push_back(machine);
            npcs.push_back(npc);
        }
        // Let everyone settle onto the mesh and get going, then set them all running.
        for (int i = 0; i < 100; ++i) engine.frame(0.02);
        scareEveryone();
    }
    int running() const {
        int n = 0;
        for (const Animator* a : poses) n += a->GetBool("run");
        return n;
    }

    // Every person runs off, as if the crocodile had come into one of their volumes.
    void scareEveryone() {
        for (size_t i = 0; i < npcs.size(); ++i) npcs[i]->RunScared(static_cast<ScaryDirection>(i % 4));
    }

    QuietLog quiet;
    std::vector<Animator*> poses;
    std::vector<NpcController*> npcs;
    Engine engine;
    PhysicsWorld physics{engine};
    NavigationWorld nav{engine};
};

void BM_FleeingPeopleFrame(benchmark::State& state) {
    Level level;
    // One fixed step and one frame; every 6 s of game time everyone is scared again, so
    // the crowd is in flight five sixths of the time (a flight lasts 5 s).
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 300 == 0) level.scareEveryone();
        level.engine.frame(0.02);
    }
    state.counters["agents"] = level.nav.agentsOnMesh();
    state.counters["running"] = level.running();  // in flight at the end
}
BENCHMARK(BM_FleeingPeopleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace sj
