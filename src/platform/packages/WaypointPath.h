#pragma once
// A route for path movers: the positions of its waypoints, in order. Waypoints are the
// objects listed in `waypoints`, or, when that list is empty, the children of the
// path's own object in their order.
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector3.h"

namespace sj {

class WaypointPath : public Component {
public:
    static void Describe(ClassBuilder<WaypointPath>& c);

    std::vector<Ref<Transform>> waypoints;

    // World positions of the waypoints; entries whose object was removed are skipped.
    std::vector<Vector3> positions() const;
    int count() const { return static_cast<int>(positions().size()); }
};

}  // namespace sj
