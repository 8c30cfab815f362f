#pragma once
// An ImGui context without a window, with the game's fonts, for drawing the UI into draw
// lists and looking at what came out.
#include <imgui.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/window/UiFonts.h"

namespace sj::test {

class HeadlessImGui {
public:
    explicit HeadlessImGui(float width = 1280, float height = 720) {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.DisplaySize = ImVec2(width, height);
        fontsLoaded = fonts.load(io.Fonts);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        atlasWidth = w;
        atlasHeight = h;
    }
    ~HeadlessImGui() { ImGui::DestroyContext(context_); }
    HeadlessImGui(const HeadlessImGui&) = delete;
    HeadlessImGui& operator=(const HeadlessImGui&) = delete;

    void resize(float width, float height) { ImGui::GetIO().DisplaySize = ImVec2(width, height); }

    // Runs `draw` inside an ImGui frame; the background list keeps what it drew until the next.
    ImDrawList& frame(const std::function<void(ImDrawList&)>& draw) {
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetBackgroundDrawList();
        draw(list);
        ImGui::EndFrame();
        return list;
    }

    UiFonts fonts;
    bool fontsLoaded = false;
    int atlasWidth = 0, atlasHeight = 0;

private:
    ImGuiContext* context_;
};

struct Rgba {
    int r, g, b, a;
};

inline Rgba unpack(ImU32 c) {
    return {static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff), static_cast<int>((c >> 16) & 0xff),
            static_cast<int>((c >> 24) & 0xff)};
}

// The colours of the vertices inside an area given in ImGui's coordinates (top-left origin).
inline std::vector<Rgba> coloursIn(const ImDrawList& list, float x0, float y0, float x1, float y1) {
    std::vector<Rgba> out;
    for (const ImDrawVert& v : list.VtxBuffer)
        if (v.pos.x >= x0 && v.pos.x <= x1 && v.pos.y >= y0 && v.pos.y <= y1) out.push_back(unpack(v.col));
    return out;
}

// The same for a rectangle of the UI (bottom-left origin) on a screen `height` high.
inline std::vector<Rgba> coloursIn(const ImDrawList& list, const Rect& ui, float height) {
    return coloursIn(list, ui.x, height - ui.yMax(), ui.xMax(), height - ui.y);
}

// The colour of the last triangle drawn over a point (ImGui coordinates): what shows there
// when the topmost shape is opaque. Alpha 0 when nothing covers the point.
inline Rgba topColourAt(const ImDrawList& list, float x, float y) {
    Rgba found{0, 0, 0, 0};
    auto side = [](const ImVec2& a, const ImVec2& b, float px, float py) {
        return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
    };
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
            const ImDrawVert& a = list.VtxBuffer[static_cast<int>(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)])];
            const ImDrawVert& b = list.VtxBuffer[static_cast<int>(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i + 1)])];
            const ImDrawVert& c = list.VtxBuffer[static_cast<int>(cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i + 2)])];
            const float d1 = side(a.pos, b.pos, x, y), d2 = side(b.pos, c.pos, x, y), d3 = side(c.pos, a.pos, x, y);
            const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
            if (!(neg && pos)) found = unpack(a.col);
        }
    }
    return found;
}

inline int saturation(const Rgba& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

}  // namespace sj::test
