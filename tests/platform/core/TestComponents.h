/*
 * Provides the component and the fixture that the engine tests share. Recorder writes its
 * lifecycle hooks and named operations to a global journal, and RecorderFixture creates one such
 * component, runs a frame so that it has started, and empties the journal. Tests then advance time
 * with frames() and compare journal entries or counters.
 */
#pragma once
// Small described components that record what the engine does to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"

namespace sj::test {

// Every hook appends "<name>.<hook>" to one shared journal.
inline std::vector<std::string>& journal() {
    // One list serves the whole test program, so entries survive from test to test until the
    // fixture clears them.
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Component {
public:
    std::string label = "r";
    int ticks = 0;
    int fixedTicks = 0;
    Ref<GameObject> other;
    std::vector<Ref<GameObject>> others;

    // The field names are the keys a scene file may use; the operation and routine names are what
    // Invoke and StartCoroutine look up.
    static void Describe(ClassBuilder<Recorder>& c) {
        c.field("label", &Recorder::label)
            .field("other", &Recorder::other)
            .field("others", &Recorder::others)
            .op("Ping", &Recorder::Ping)
            .op("Add", &Recorder::Add)
            .routine("Counting", &Recorder::Counting);
    }

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void OnDisable() override { note("OnDisable"); }
    void Start() override { note("Start"); }
    void Update() override { ++ticks; }
    void FixedUpdate() override { ++fixedTicks; }
    void OnDestroy() override { note("OnDestroy"); }

    void Ping() { note("Ping"); }
    void Add(int n) { ticks += n; }
    // Never ends by itself. The first "Count" is noted inside the start call, later ones follow a
    // second apart.
    Routine Counting() {
        for (;;) {
            note("Count");
            co_await WaitForSeconds{1};
        }
    }

    void note(const std::string& what) { journal().push_back(label + "." + what); }
};

// Runs before each test against one global registry, so adding the same class again has to be
// harmless.
inline void registerTestClasses() { ClassRegistry::global().add<Recorder>("Recorder"); }

// One started object with a Recorder, and an empty journal.
class RecorderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestClasses();
        obj = engine.createObject("O");
        rec = obj->AddComponent<Recorder>();
        engine.frame(0.02);
        journal().clear();
    }
    void frames(int n, double step = 0.02) {
        for (int i = 0; i < n; ++i) engine.frame(step);
    }
    Engine engine;
    // The engine owns both; do not use them after the object's removal.
    GameObject* obj = nullptr;
    Recorder* rec = nullptr;
};

}  // namespace sj::test
