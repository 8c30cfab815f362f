// The UI is laid out anew for every press and every drawn frame (nothing is cached, so a
// resized window or a moved element is always right). This measures what that costs for
// menus of a realistic size and larger: a grid of level buttons, each with a label and a
// lock picture, as the level-selection screens have.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"

namespace {

using namespace sj;

// `buttons` buttons in rows of 5, each carrying a label and a lock: 3 elements a button.
void buildGrid(Engine& engine, int buttons) {
    GameObject* canvas = engine.createObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < buttons; ++i) {
        GameObject* b = engine.createObject("Level" + std::to_string(i), &canvas->transform());
        auto* rt = b->AddComponent<RectTransform>();
        rt->sizeDelta = {100, 100};
        rt->setAnchoredPosition({-400.0f + 200.0f * static_cast<float>(i % 5), 250.0f - 120.0f * static_cast<float>(i / 5)});
        b->AddComponent<Image>();
        b->AddComponent<Button>();
        GameObject* label = engine.createObject("Label", &b->transform());
        label->AddComponent<Text>()->text = std::to_string(i + 1);
        GameObject* lock = engine.createObject("Lock", &b->transform());
        lock->AddComponent<RectTransform>()->sizeDelta = {40, 40};
        lock->AddComponent<Image>()->raycastTarget = false;
    }
}

void BM_LayoutAllElements(benchmark::State& state) {
    Engine engine;
    UiEventSystem ui(engine);
    buildGrid(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ui.elements());
    state.counters["elements"] = static_cast<double>(ui.elements().size());
}
BENCHMARK(BM_LayoutAllElements)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

// One press and release on the last button (the first one the hit test meets is the
// topmost, so a press near the start of the tree is the slow case for the search).
void BM_TapThroughHitTest(benchmark::State& state) {
    Engine engine;
    UiEventSystem ui(engine);
    int n = static_cast<int>(state.range(0));
    buildGrid(engine, n);
    Vector2 first = ui.place(*engine.find("Canvas/Level0"))->rect.center();
    for (auto _ : state) {
        ui.pointerDown(0, first);
        ui.pointerUp(0, first);
    }
}
BENCHMARK(BM_TapThroughHitTest)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
