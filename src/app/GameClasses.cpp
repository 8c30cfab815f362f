/*
 * Runs the registration of each engine and game module in one call, the platform's first. It has
 * to come before a script is read, because a call step looks its class up in the registry at that
 * moment and is refused when the class is unknown. A new module needs its own line here.
 */
#include "app/GameClasses.h"

#include "ads/AdsClasses.h"
#include "creature/CreatureClasses.h"
#include "effects/DemoSteer.h"
#include "effects/EffectsClasses.h"
#include "front_end/FrontEndClasses.h"
#include "level_play/LevelPlayClasses.h"
#include "people/PeopleClasses.h"
#include "platform/input/InputClasses.h"
#include "platform/media/MediaClasses.h"
#include "platform/nav/NavClasses.h"
#include "platform/packages/PackagesClasses.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/ui/UiClasses.h"
#include "showcase/ShowcaseClasses.h"

namespace sj {

void registerGameClasses() {
    registerUiClasses();
    registerMediaClasses();
    registerNavClasses();
    registerPhysicsClasses();
    registerInputClasses();
    registerPackagesClasses();
    registerFrontEndClasses();
    registerLevelPlayClasses();
    registerCreatureClasses();
    registerPeopleClasses();
    registerEffectsClasses();
    registerDemoClasses();
    registerShowcaseClasses();
    registerAdsClasses();
}

}  // namespace sj
