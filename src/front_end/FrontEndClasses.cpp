/*
 * Adds front-end components to the global class registry under the names that scene files use,
 * then hands over to registerObjectiveFlowClasses.
 */
#include "front_end/FrontEndClasses.h"

#include "front_end/Async_Loading.h"
#include "front_end/BuildOrderLoadControl.h"
#include "front_end/LevelSelection_Quarv.h"
#include "front_end/LoadSceneControl.h"
#include "front_end/MainMenuHandler.h"
#include "front_end/Splash_Quarv.h"
#include "front_end/TruckSelectionScript_Quarv.h"
#include "front_end/ObjectiveFlowClasses.h"
#include "platform/core/ClassRegistry.h"

namespace sj {

// Each string must match the name used in the scene files, so renaming a C++ class must leave its
// string as it is.
void registerFrontEndClasses() {
    auto& r = ClassRegistry::global();
    r.add<Async_Loading>("Async_Loading");
    r.add<Splash_Quarv>("Splash_Quarv");
    r.add<LoadSceneControl>("LoadSceneControl");
    // The kill-target flow's menu and selection screens.
    r.add<MainMenuHandler>("MainMenuHandler");
    r.add<TruckSelectionScript_Quarv>("TruckSelectionScript_Quarv");
    r.add<LevelSelection_Quarv>("LevelSelection_Quarv");
    r.add<BuildOrderLoadControl>("BuildOrderLoadControl");
    registerObjectiveFlowClasses();
}

}  // namespace sj
