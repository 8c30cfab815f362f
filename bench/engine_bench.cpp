// The cost of the engine's frame loop and of its timed-call queue.
#include <benchmark/benchmark.h>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"

namespace {

using namespace sj;

// A component with one frame hook that does a little work, as game scripts do.
class Spinner : public Component {
public:
    static void Describe(ClassBuilder<Spinner>& c) { c.op("Tick", &Spinner::Tick); }
    float angle = 0;
    int ticks = 0;
    void Update() override { angle += 90.0f * Time::deltaTime(); }
    void Tick() { ++ticks; }
};

void FrameLoop(benchmark::State& state) {
    ClassRegistry::global().add<Spinner>("Spinner");
    Engine engine;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) engine.createObject("S")->AddComponent<Spinner>();
    engine.frame(1.0 / 60);
    for (auto _ : state) engine.frame(1.0 / 60);
    state.counters["ns/component"] = benchmark::Counter(
        static_cast<double>(count) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A frame with 10,000 timed calls pending, of which a steady trickle falls due and is
// scheduled again, as bite and sound timers do.
void TimedCallQueue10k(benchmark::State& state) {
    ClassRegistry::global().add<Spinner>("Spinner");
    Engine engine;
    auto* s = engine.createObject("S")->AddComponent<Spinner>();
    for (int i = 0; i < 10000; ++i) s->Invoke("Tick", 0.5f + 100.0f * static_cast<float>(i) / 10000.0f);
    engine.frame(1.0 / 60);
    for (auto _ : state) {
        int before = s->ticks;
        engine.frame(1.0 / 60);
        for (int i = before; i < s->ticks; ++i) s->Invoke("Tick", 100.0f);
    }
    state.counters["pending"] = static_cast<double>(engine.timedCalls().pending());
}
BENCHMARK(TimedCallQueue10k)->Unit(benchmark::kMicrosecond);

// Scheduling and running one call while 10,000 others wait.
void ScheduleAndRunOne(benchmark::State& state) {
    ClassRegistry::global().add<Spinner>("Spinner");
    Engine engine;
    auto* s = engine.createObject("S")->AddComponent<Spinner>();
    const Operation* op = s->description()->findOperation("Tick");
    for (int i = 0; i < 10000; ++i) engine.timedCalls().schedule(*s, *op, 1e9);
    double now = 0;
    for (auto _ : state) {
        engine.timedCalls().schedule(*s, *op, now);
        engine.timedCalls().runDue(now);
        now += 1e-3;
    }
}
BENCHMARK(ScheduleAndRunOne);

}  // namespace
