/*
 * Enters the creature components in the global ClassRegistry, each under the string by which scene
 * files and scripts ask for it. Register before anything looks these classes up by name.
 */
#include "creature/CreatureClasses.h"

#include "creature/AnimalController_Quarv.h"
#include "creature/DamageGiver.h"
#include "creature/Destroy.h"
#include "creature/DraggableScript.h"
#include "creature/EnemyAttackAI.h"
#include "creature/EnemyHealthBar.h"
#include "creature/HealthManager.h"
#include "creature/HenDestry.h"
#include "creature/Human_Controller1.h"
#include "creature/MyButton.h"
#include "creature/MyCamera.h"
#include "platform/core/ClassRegistry.h"

namespace sj {

void registerCreatureClasses() {
    auto& r = ClassRegistry::global();
    r.add<Human_Controller1>("Human_Controller1");
    r.add<MyButton>("MyButton");
    r.add<DamageGiver>("DamageGiver");
    r.add<HealthManager>("HealthManager");
    // The namespace is needed to pick the component rather than the engine's Destroy functions;
    // the registered name leaves it out, so scenes just say Destroy.
    r.add<creature::Destroy>("Destroy");
    r.add<EnemyAttackAI>("EnemyAttackAI");
    r.add<EnemyHealthBar>("EnemyHealthBar");
    r.add<AnimalController_Quarv>("AnimalController_Quarv");
    r.add<MyCamera>("MyCamera");
    r.add<DraggableScript>("DraggableScript");
    r.add<HenDestry>("HenDestry");
    r.add<HenDestry1>("HenDestry1");
    r.add<HenDestry2>("HenDestry2");
}

}  // namespace sj
