#include "platform/packages/WaypointPath.h"

#include "platform/core/GameObject.h"

namespace sj {

void WaypointPath::Describe(ClassBuilder<WaypointPath>& c) {
    c.field("waypoints", &WaypointPath::waypoints);
}

std::vector<Vector3> WaypointPath::positions() const {
    std::vector<Vector3> out;
    if (!waypoints.empty()) {
        for (const Ref<Transform>& w : waypoints)
            if (w) out.push_back(w->position());
        return out;
    }
    for (Transform* child : transform().children()) out.push_back(child->position());
    return out;
}

}  // namespace sj
