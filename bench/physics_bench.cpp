// One full engine fixed step (FixedUpdate of the movers, the physics step, event delivery)
// in a level-sized scene: 200 upright capsules walking circles on the ground, steered by
// position targets with a small upward force each step, and 100 trigger volumes laid out
// so that every capsule stands in at least one of them (the costly case). The ground is a
// big box, or a generated triangle mesh as the levels will have.
//   cmake --preset release && cmake --build --preset release --target physics_bench
//   build/release/bench/physics_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/TimeState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace sj;

// Walks a circle by position targets, like the player controller does.
class Walker : public Component {
public:
    float speed = 3;
    float turn = 30;
    void FixedUpdate() override {
        auto* rb = GetComponent<Rigidbody>();
        float dt = Time::deltaTime();
        rb->MovePosition(rb->position() + transform().forward() * speed * dt);
        rb->MoveRotation(rb->rotation() * Quaternion::Euler(0, turn * dt, 0));
        rb->AddForce({0, 5, 0});
    }
};

// Counts what it hears, so that delivery does real calls.
class Counter : public Component {
public:
    long events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnTriggerExit(Collider&) override { ++events; }
    void OnCollisionEnter(Collision&) override { ++events; }
    void OnCollisionExit(Collision&) override { ++events; }
};

struct Level {
    Engine engine;
    PhysicsWorld physics{engine};
    std::vector<Counter*> counters;

    Level(bool kinematic, bool meshGround) {
        GameObject* ground = engine.createObject("Ground");
        if (meshGround) {
            // A gently rolling 64 x 64 grid of quads over 200 x 200 units (8192 triangles).
            std::vector<Vector3> vertices;
            std::vector<int> triangles;
            const int n = 64;
            for (int z = 0; z <= n; ++z)
                for (int x = 0; x <= n; ++x) {
                    float fx = -100 + 200.0f * static_cast<float>(x) / n;
                    float fz = -100 + 200.0f * static_cast<float>(z) / n;
                    vertices.push_back({fx, 0.2f * std::sin(fx * 0.3f) * std::cos(fz * 0.2f), fz});
                }
            for (int z = 0; z < n; ++z)
                for (int x = 0; x < n; ++x) {
                    int i = z * (n + 1) + x;
                    triangles.insert(triangles.end(), {i, i + n + 1, i + 1, i + 1, i + n + 1, i + n + 2});
                }
            ground->AddComponent<MeshCollider>()->setMesh(std::move(vertices), std::move(triangles));
        } else {
            ground->transform().setPosition({0, -0.5f, 0});
            ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
        }
        // 10 x 10 volumes of 7 x 4 x 7 on a 6-unit grid: they overlap and cover the field.
        for (int i = 0; i < 100; ++i) {
            GameObject* z = engine.createObject("Zone" + std::to_string(i));
            z->transform().setPosition({-27.0f + 6.0f * static_cast<float>(i % 10), 1.0f,
                                        -27.0f + 6.0f * static_cast<float>(i / 10)});
            auto* box = z->AddComponent<BoxCollider>();
            box->size = {7, 4, 7};
            box->isTrigger = true;
            counters.push_back(z->AddComponent<Counter>());
        }
        for (int i = 0; i < 200; ++i) {
            GameObject* o = engine.createObject("Walker" + std::to_string(i));
            o->transform().setPosition({-25.0f + 2.5f * static_cast<float>(i % 20), 1.0f,
                                        -25.0f + 5.0f * static_cast<float>(i / 20)});
            o->transform().setRotation(Quaternion::Euler(0, 37.0f * static_cast<float>(i), 0));
            auto* rb = o->AddComponent<Rigidbody>();
            rb->isKinematic = kinematic;
            rb->freezeRotationX = rb->freezeRotationZ = true;
            rb->mass = 70;
            auto* cap = o->AddComponent<CapsuleCollider>();
            cap->radius = 0.4f;
            cap->height = 2.0f;
            o->AddComponent<Walker>();
            counters.push_back(o->AddComponent<Counter>());
        }
        for (int i = 0; i < 50; ++i) engine.frame(0.02);  // settle on the ground
    }
    long events() const {
        long n = 0;
        for (const Counter* c : counters) n += c->events;
        return n;
    }
};

void runSteps(benchmark::State& state, bool kinematic, bool meshGround = false) {
    Level level(kinematic, meshGround);
    long before = level.events();
    for (auto _ : state) level.engine.frame(0.02);
    state.counters["events_per_step"] = benchmark::Counter(
        static_cast<double>(level.events() - before) / static_cast<double>(state.iterations()));
}

void BM_FixedStep_DynamicCapsules(benchmark::State& state) { runSteps(state, false); }
void BM_FixedStep_KinematicCapsules(benchmark::State& state) { runSteps(state, true); }
void BM_FixedStep_DynamicCapsulesOnMesh(benchmark::State& state) { runSteps(state, false, true); }

BENCHMARK(BM_FixedStep_DynamicCapsules)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep_KinematicCapsules)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixedStep_DynamicCapsulesOnMesh)->Unit(benchmark::kMicrosecond);

}  // namespace
