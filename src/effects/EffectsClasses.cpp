/*
 * Adds the component classes of this folder to the global registry under text names; DemoSteer is
 * added separately by registerDemoClasses.
 */
#include "effects/EffectsClasses.h"

#include "effects/AutoDOF.h"
#include "effects/CameraFlight.h"
#include "effects/CinamaticCam.h"
#include "effects/MeshSortingOrder.h"
#include "effects/MoveCameraToCharacter.h"
#include "effects/Rotate.h"
#include "effects/Tag.h"
#include "effects/UnderWaterCamera.h"
#include "effects/csAnimationPlay.h"
#include "effects/lerpDOF.h"
#include "effects/playevents.h"
#include "effects/secondaryCamera.h"
#include "platform/core/ClassRegistry.h"

namespace sj {

// Call this before anything looks these classes up by name. The strings are the lookup keys, so
// renaming a C++ class should leave its string alone, or data that uses the old name no longer
// finds it.
void registerEffectsClasses() {
    auto& r = ClassRegistry::global();
    r.add<CinamaticCam>("CinamaticCam");
    r.add<MoveCameraToCharacter>("MoveCameraToCharacter");
    r.add<Rotate>("Rotate");
    r.add<playevents>("playevents");
    r.add<AutoDOF>("AutoDOF");
    r.add<lerpDOF>("lerpDOF");
    r.add<MeshSortingOrder>("MeshSortingOrder");
    r.add<Tag>("Tag");
    r.add<secondaryCamera>("secondaryCamera");
    r.add<UnderWaterCamera>("UnderWaterCamera");
    r.add<csAnimationPlay>("csAnimationPlay");
    ClassRegistry::global().add<CameraFlight>("CameraFlight");
}

}  // namespace sj
