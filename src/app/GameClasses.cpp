#include "app/GameClasses.h"

#include "front_end/FrontEndClasses.h"
#include "platform/packages/PackagesClasses.h"
#include "platform/ui/UiClasses.h"

namespace sj {

void registerGameClasses() {
    registerUiClasses();
    registerPackagesClasses();
    registerFrontEndClasses();
}

}  // namespace sj
