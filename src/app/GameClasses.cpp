#include "app/GameClasses.h"

#include "front_end/FrontEndClasses.h"
#include "platform/input/InputClasses.h"
#include "platform/packages/PackagesClasses.h"
#include "platform/ui/UiClasses.h"

namespace sj {

void registerGameClasses() {
    registerUiClasses();
    registerInputClasses();
    registerPackagesClasses();
    registerFrontEndClasses();
}

}  // namespace sj
