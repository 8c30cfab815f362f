/*
 * Enters the packaged components in the global class registry, each under a string equal to its
 * C++ class name. Lookups by these names can succeed only after this has run.
 */
#include "platform/packages/PackagesClasses.h"

#include "platform/core/ClassRegistry.h"
#include "platform/packages/DepthOfField.h"
#include "platform/packages/FollowCameraRig.h"
#include "platform/packages/FreeLookCamera.h"
#include "platform/packages/Minimap.h"
#include "platform/packages/PunchScaleTween.h"
#include "platform/packages/ScalePulse.h"
#include "platform/packages/SplineMover.h"
#include "platform/packages/TypewriterText.h"
#include "platform/packages/WaypointMover.h"
#include "platform/packages/WaypointPath.h"

namespace sj {

void registerPackagesClasses() {
    auto& r = ClassRegistry::global();
    r.add<TypewriterText>("TypewriterText");
    r.add<PunchScaleTween>("PunchScaleTween");
    r.add<ScalePulse>("ScalePulse");
    r.add<WaypointPath>("WaypointPath");
    // Both movers derive from PathMover, which has no entry of its own: its buildLeg is pure
    // virtual, so it cannot be instantiated.
    r.add<WaypointMover>("WaypointMover");
    r.add<SplineMover>("SplineMover");
    r.add<FollowCameraRig>("FollowCameraRig");
    r.add<FreeLookCamera>("FreeLookCamera");
    r.add<Minimap>("Minimap");
    r.add<DepthOfField>("DepthOfField");
}

}  // namespace sj
