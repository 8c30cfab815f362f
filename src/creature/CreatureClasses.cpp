#include "creature/CreatureClasses.h"

#include "creature/AnimalController_Quarv.h"
#include "creature/DamageGiver.h"
#include "creature/Destroy.h"
#include "creature/EnemyAttackAI.h"
#include "creature/EnemyHealthBar.h"
#include "creature/HealthManager.h"
#include "creature/Human_Controller1.h"
#include "creature/MyButton.h"
#include "platform/core/ClassRegistry.h"

namespace sj {

void registerCreatureClasses() {
    auto& r = ClassRegistry::global();
    r.add<Human_Controller1>("Human_Controller1");
    r.add<MyButton>("MyButton");
    r.add<DamageGiver>("DamageGiver");
    r.add<HealthManager>("HealthManager");
    r.add<creature::Destroy>("Destroy");
    r.add<EnemyAttackAI>("EnemyAttackAI");
    r.add<EnemyHealthBar>("EnemyHealthBar");
    r.add<AnimalController_Quarv>("AnimalController_Quarv");
}

}  // namespace sj
