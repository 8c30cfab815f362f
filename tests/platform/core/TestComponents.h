#pragma once
// Small described components that record what the engine does to them.
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"

namespace sj::test {

// Every hook appends "<name>.<hook>" to one shared journal.
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Component {
public:
    std::string label = "r";
    int ticks = 0;
    int fixedTicks = 0;
    Ref<GameObject> other;

    static void Describe(ClassBuilder<Recorder>& c) {
        c.field("label", &Recorder::label)
            .field("other", &Recorder::other)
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
    Routine Counting() {
        for (;;) {
            note("Count");
            co_await WaitForSeconds{1};
        }
    }

    void note(const std::string& what) { journal().push_back(label + "." + what); }
};

inline void registerTestClasses() { ClassRegistry::global().add<Recorder>("Recorder"); }

}  // namespace sj::test
