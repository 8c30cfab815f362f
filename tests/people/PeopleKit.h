#pragma once
// Small scenes of people built in code: a wide square of walkable ground around the
// level's origin (so the far flight spots lie on it), people with an agent, a state
// machine and their controller, waypoint objects, and a crocodile stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creature/CreatureClasses.h"
#include "level_play/LevelPlayClasses.h"
#include "people/PeopleClasses.h"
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
#include "platform/physics/PhysicsClasses.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiClasses.h"

namespace sj::test {

inline void registerPeopleTestClasses() {
    registerUiClasses();
    registerMediaClasses();
    registerNavClasses();
    registerPhysicsClasses();
    registerPackagesClasses();
    registerLevelPlayClasses();
    registerCreatureClasses();
    registerPeopleClasses();
}

// Collects the log lines of a test.
struct PeopleLog {
    PeopleLog() {
        Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~PeopleLog() { Log::SetSink(nullptr); }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
    std::vector<std::string> lines;
};

inline void addPoseParameters(Animator& machine) {
    for (const char* p : {"idle", "walk", "run"})
        machine.parameters.push_back({p, AnimatorParameterType::Bool, 0});
}

class PeopleScene : public ::testing::Test {
protected:
    PeopleScene() {
        registerPeopleTestClasses();
        Random::InitState(7);
    }

    // Square ground `size` wide with its top at y = 0, centred on the origin; coarse cells
    // keep the bake quick under the sanitizers.
    void ground(float size) {
        GameObject* g = engine.createObject("Ground");
        g->SetActive(false);
        auto* surface = g->AddComponent<NavMeshSurface>();
        surface->voxelSize = 0.5f;
        g->AddComponent<NavMeshSource>()->boxes.push_back({{0, -0.5f, 0}, {size, 1, size}});
        g->SetActive(true);
    }

    GameObject* waypoint(const Vector3& at) {
        GameObject* w = engine.createObject("Waypoint" + std::to_string(waypoints.size()));
        w->transform().setPosition(at);
        waypoints.push_back(w);
        return w;
    }

    // A person standing at `at`, facing +z, not yet awake: tests set the controller's
    // fields before `wake`.
    template <class Person>
    Person* person(const Vector3& at, const std::string& name = "Person") {
        GameObject* p = engine.createObject(name);
        p->SetActive(false);
        p->tag = "Human";
        p->transform().setPosition(at);
        p->AddComponent<NavMeshAgent>()->speed = 3;
        addPoseParameters(*p->AddComponent<Animator>());
        return p->AddComponent<Person>();
    }
    // Wakes the person and runs one frame, so its Start has been.
    void wake(Component* c) {
        c->gameObject().SetActive(true);
        frames(1);
    }

    static bool pose(const Component* c, const char* p) {
        return c->gameObject().GetComponent<Animator>()->GetBool(p);
    }
    static NavMeshAgent& agentOf(const Component* c) { return *c->gameObject().GetComponent<NavMeshAgent>(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(0.02);
    }
    void seconds(double s) { frames(static_cast<int>(s / 0.02 + 0.5)); }

    Engine engine;
    PhysicsWorld physics{engine};
    NavigationWorld nav{engine};
    std::vector<GameObject*> waypoints;
};

inline float flatDistance(const Vector3& a, const Vector3& b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

}  // namespace sj::test
