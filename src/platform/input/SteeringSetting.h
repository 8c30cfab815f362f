#pragma once
// The steering choice as a settings screen shows it: controls bind to its operations, and
// an optional text names the scheme in force. The choice is the saved key
// "SteeringScheme" (see DirectSteering), so it holds in every scene and after a restart.
//   UseDirectSteering   the crocodile turns towards where the stick points
//   UseClassicSteering  the stick's forward part moves, a strong sideways push turns
//   ToggleSteering      the other one of the two
// Before the player chooses, the text names the device default ("Automatic").
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"

namespace sj {

class Text;

class SteeringSetting : public Component {
public:
    static void Describe(ClassBuilder<SteeringSetting>& c);

    Ref<Text> label;  // optional
    std::string directWords = "Steering: direct";
    std::string classicWords = "Steering: classic";
    std::string automaticWords = "Steering: automatic";

    void UseDirectSteering();
    void UseClassicSteering();
    void ToggleSteering();

    void Start() override { refresh(); }

private:
    void refresh();
};

}  // namespace sj
