#include "platform/window/SaveProblemNotice.h"

#include <imgui.h>

#include <algorithm>

#include "platform/store/SavedKeys.h"

namespace sj {

std::string SaveProblemNotice::textFor(const std::string& problem) {
    return problem.empty() ? std::string() : "Progress cannot be saved: " + problem;
}

void SaveProblemNotice::drawUi() {
    const SavedKeys* keys = SavedKeys::Current();
    shown_ = textFor(keys ? keys->saveProblem() : std::string());
    if (shown_.empty()) return;

    const ImGuiIO& io = ImGui::GetIO();
    ImFont* font = ImGui::GetFont();
    // Big enough to read at a glance on any window size, and wrapped to its width: the
    // reason names a path and can be long.
    const float size = std::clamp(io.DisplaySize.y / 30.0f, 14.0f, 28.0f);
    const float margin = size * 0.6f;
    const float wrap = std::max(io.DisplaySize.x - 2 * margin, size * 4);
    const ImVec2 text = font->CalcTextSizeA(size, wrap, wrap, shown_.c_str());
    ImDrawList* list = ImGui::GetForegroundDrawList();
    list->AddRectFilled(ImVec2(0, 0), ImVec2(io.DisplaySize.x, text.y + 2 * margin),
                        IM_COL32(150, 20, 20, 235));
    list->AddText(font, size, ImVec2(margin, margin), IM_COL32(255, 255, 255, 255), shown_.c_str(), nullptr, wrap);
}

}  // namespace sj
