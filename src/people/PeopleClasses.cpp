/*
 * Fills the global registry with one description for each class added below; until this has run,
 * Component::Invoke and callOperation on such a component find no description and report an error.
 */
#include "people/PeopleClasses.h"

#include "people/AIScript_Quarv.h"
#include "people/Controller.h"
#include "people/NpcController.h"
#include "people/ScaredFindDirection.h"
#include "people/Trigger_Quarv.h"
#include "people/patrolling.h"
#include "people/stop.h"
#include "platform/core/ClassRegistry.h"

namespace sj {

// A second call adds nothing, because add returns the description already held under a name.
void registerPeopleClasses() {
    auto& r = ClassRegistry::global();
    r.add<NpcController>("NpcController");
    r.add<ScaredFindDirection>("ScaredFindDirection");
    r.add<patrolling>("patrolling");
    r.add<stop>("stop");
    r.add<Trigger_Quarv>("Trigger_Quarv");
    r.add<Controller>("Controller");
    r.add<AIScript_Quarv>("AIScript_Quarv");
}

}  // namespace sj
