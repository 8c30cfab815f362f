/*
 * Registers the joystick and steering setting classes in the global class registry, each under the
 * name by which it is looked up.
 */
#include "platform/input/InputClasses.h"

#include "platform/core/ClassRegistry.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Joystick.h"
#include "platform/input/SteeringSetting.h"

namespace sj {

void registerInputClasses() {
    auto& r = ClassRegistry::global();
    r.add<Joystick>("Joystick");
    r.add<FloatingJoystick>("FloatingJoystick");
    r.add<SteeringSetting>("SteeringSetting");
}

}  // namespace sj
