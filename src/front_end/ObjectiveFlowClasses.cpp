/*
 * Enters the component types of the objective flow in the global class registry, each under a
 * string equal to its C++ class name. The strings are separate literals, so renaming a class does
 * not change the name it is registered under.
 */
#include "front_end/ObjectiveFlowClasses.h"

#include "front_end/Buttons.h"
#include "front_end/GraphicsQualitySetting.h"
#include "front_end/LevelSelection.h"
#include "front_end/MainMenuScript_Quarv.h"
#include "front_end/Maincarcodile_Main.h"
#include "front_end/ModeSelection.h"
#include "front_end/PanelSwitch.h"
#include "front_end/PlayerSelection.h"
#include "platform/core/ClassRegistry.h"

namespace sj {

void registerObjectiveFlowClasses() {
    auto& r = ClassRegistry::global();
    r.add<LevelSelection>("LevelSelection");
    r.add<PlayerSelection>("PlayerSelection");
    r.add<ModeSelection>("ModeSelection");
    r.add<MainMenuScript_Quarv>("MainMenuScript_Quarv");
    r.add<Maincarcodile_Main>("Maincarcodile_Main");
    r.add<Buttons>("Buttons");
    r.add<PanelSwitch>("PanelSwitch");
    r.add<GraphicsQualitySetting>("GraphicsQualitySetting");
}

}  // namespace sj
