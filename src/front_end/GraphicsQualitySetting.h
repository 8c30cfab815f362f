#pragma once
// The graphics choice as the settings panel shows it: one control steps through the
// levels (automatic, low, medium, high), an optional text names the one in force. The
// choice is the saved key "GraphicsQuality", which the window reads every frame, so a
// press takes effect at once and holds after a restart.
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"

namespace sj {

class Text;

class GraphicsQualitySetting : public Component {
public:
    static void Describe(ClassBuilder<GraphicsQualitySetting>& c);

    Ref<Text> label;  // optional
    std::string wordsBefore = "Graphics: ";

    // automatic -> low -> medium -> high -> automatic; an unknown saved word counts as
    // automatic, as the window reads it.
    void CycleQuality();

    void Start() override { refresh(); }

private:
    void refresh();
};

}  // namespace sj
