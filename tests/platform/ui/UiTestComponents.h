#pragma once
// Described components that record what the UI does to them.
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/ui/PointerEventData.h"

namespace sj::test {

// Counts the pointer events it receives, with the frame of each.
class PointerRecorder : public Component {
public:
    static void Describe(ClassBuilder<PointerRecorder>&) {}
    void OnPointerDown(PointerEventData& e) override {
        ++downs;
        lastDown = e;
    }
    void OnPointerUp(PointerEventData& e) override {
        ++ups;
        lastUp = e;
    }
    int downs = 0, ups = 0;
    PointerEventData lastDown, lastUp;
};

// A screen controller with operations for buttons and sliders to call.
class MenuController : public Component {
public:
    static void Describe(ClassBuilder<MenuController>& c) {
        c.op("Play", &MenuController::Play)
            .op("SelectLevel", &MenuController::SelectLevel)
            .op("SetVolume", &MenuController::SetVolume)
            .op("Open", &MenuController::Open);
    }
    void Play() { calls.push_back("Play"); }
    void SelectLevel(int n) { calls.push_back("SelectLevel " + std::to_string(n)); }
    void SetVolume(float v) { calls.push_back("SetVolume " + std::to_string(v)); }
    void Open(const std::string& panel) { calls.push_back("Open " + panel); }
    std::vector<std::string> calls;
};

inline void registerUiTestClasses() {
    ClassRegistry::global().add<PointerRecorder>("PointerRecorder");
    ClassRegistry::global().add<MenuController>("MenuController");
}

}  // namespace sj::test
