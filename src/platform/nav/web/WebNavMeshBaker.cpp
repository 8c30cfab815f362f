// The web build has no Recast to bake with: it plays the meshes baked ahead of time
// (tools/navbake). A surface whose baked file is missing or stale fails with this reason,
// which the navigation world logs, instead of walking on nothing in silence.
#include "platform/nav/NavMeshBaker.h"

namespace sj {

NavBakeResult NavMeshBaker::bake(const NavGeometry&, const NavBakeSettings&) {
    NavBakeResult r;
    r.error =
        "the web build cannot bake navigation meshes at load; bake them with tools/navbake "
        "and ship them with the content";
    return r;
}

}  // namespace sj
