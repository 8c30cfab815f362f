// What the window spends each frame on the game's UI and, on the audio thread, on mixing.
//   - Drawing a menu of level buttons (a key, a label and a lock icon each) into an ImGui
//     draw list: layout, the look of every control, text layout with the game's fonts.
//     A frame at 60 per second has 16.7 ms for everything; the UI should stay well under 1 ms.
//   - Mixing one device buffer (1024 stereo frames at 48 kHz, 21 ms of sound) with several
//     voices playing at once, resampled from 44.1 kHz: the audio thread must finish far
//     inside the 21 ms or the sound crackles.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/AudioMixer.h"
#include "platform/window/UiCanvasDrawer.h"
#include "platform/window/UiFonts.h"
#include "platform/window/UiPainter.h"

namespace {

using namespace sj;

void buildLevelGrid(Engine& engine, int buttons) {
    GameObject* canvas = engine.createObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < buttons; ++i) {
        GameObject* b = engine.createObject("Level" + std::to_string(i), &canvas->transform());
        auto* rt = b->AddComponent<RectTransform>();
        rt->sizeDelta = {110, 110};
        rt->setAnchoredPosition({-480.0f + 160.0f * static_cast<float>(i % 7), 250.0f - 140.0f * static_cast<float>(i / 7)});
        b->AddComponent<Image>();
        b->AddComponent<Button>()->interactable = i < buttons / 2;
        GameObject* label = engine.createObject("Label", &b->transform());
        auto* lrt = label->AddComponent<RectTransform>();
        lrt->anchorMin = {0, 0};
        lrt->anchorMax = {1, 1};
        lrt->sizeDelta = {0, 0};
        auto* text = label->AddComponent<Text>();
        text->text = "<size=44>" + std::to_string(i + 1) + "</size>\nLevel";
        text->alignment = TextAnchor::MiddleCenter;
        GameObject* lock = engine.createObject("Lock", &b->transform());
        auto* krt = lock->AddComponent<RectTransform>();
        krt->sizeDelta = {36, 36};
        krt->setAnchoredPosition({40, -40});
        auto* img = lock->AddComponent<Image>();
        img->sprite = "ui/lock";
        img->raycastTarget = false;
    }
}

void BM_DrawMenu(benchmark::State& state) {
    Engine engine;
    UiEventSystem ui(engine);
    buildLevelGrid(engine, static_cast<int>(state.range(0)));
    ImGuiContext* ctx = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(1280, 720);
    UiFonts fonts;
    fonts.load(io.Fonts);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    UiCanvasDrawer drawer(fonts);
    const std::vector<UiPointer> pointers{{-1, {300, 300}, false}};
    int vertices = 0;
    for (auto _ : state) {
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        UiPainter painter(list, ui.screenSize());
        benchmark::DoNotOptimize(drawer.draw(ui, painter, pointers));
        vertices = list.VtxBuffer.Size;
        ImGui::EndFrame();
    }
    state.counters["vertices"] = vertices;
    state.counters["atlas_kb"] = static_cast<double>(w) * h * 4 / 1024;
    ImGui::DestroyContext(ctx);
}
BENCHMARK(BM_DrawMenu)->Arg(7)->Arg(21)->Unit(benchmark::kMicrosecond);

void BM_MixDeviceBuffer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    AudioMixer mixer({48000, 0.008f, 0.15f});
    std::vector<AudioVoiceRequest> sounds;
    for (int v = 0; v < voices; ++v) {
        std::vector<float> s(44100);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = 0.2f * std::sin(static_cast<float>(i) * 0.01f * static_cast<float>(v + 1));
        sounds.push_back({static_cast<std::uint64_t>(v + 1), AudioSamples::fromVector(std::move(s), 1, 44100), 0, 0.5f,
                          true});
    }
    mixer.update(sounds);
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        mixer.mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixDeviceBuffer)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
