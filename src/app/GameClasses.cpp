#include "app/GameClasses.h"

#include "front_end/FrontEndClasses.h"
#include "platform/input/InputClasses.h"
#include "platform/media/MediaClasses.h"
#include "platform/nav/NavClasses.h"
#include "platform/packages/PackagesClasses.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/ui/UiClasses.h"

namespace sj {

void registerGameClasses() {
    registerUiClasses();
    registerMediaClasses();
    registerNavClasses();
    registerPhysicsClasses();
    registerInputClasses();
    registerPackagesClasses();
    registerFrontEndClasses();
}

}  // namespace sj
