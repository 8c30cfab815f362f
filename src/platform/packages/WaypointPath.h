#pragma once
// A route for path movers: the positions of its waypoints, in order. Waypoints are the
// objects listed in `waypoints`, or, when that list is empty, the children of the
// path's own object in their order.
//
// Every mover on the route asks for the positions every frame, so they are kept until
// the route changes: a waypoint moved, turned or scaled (itself or any of its parents),
// removed, added, reordered or given another parent. Checking that is a walk up each
// waypoint's parents comparing change counters, far cheaper than working out the world
// positions again.
#include <utility>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector3.h"

namespace sj {

class WaypointPath : public Component {
public:
    static void Describe(ClassBuilder<WaypointPath>& c);

    std::vector<Ref<Transform>> waypoints;

    // World positions of the waypoints; entries whose object was removed are skipped.
    const std::vector<Vector3>& positions() const;
    int count() const { return static_cast<int>(positions().size()); }

private:
    // The transforms the positions were read from, in order.
    template <class Visit>
    bool forEachSource(Visit&& visit) const;
    bool cacheIsCurrent() const;
    void rebuildCache() const;

    mutable bool cached_ = false;
    mutable std::vector<Vector3> positions_;
    mutable std::vector<Ref<Transform>> sources_;
    // For every source, itself and its parents up to the root with the change counter
    // each had, then a null entry.
    mutable std::vector<std::pair<const Transform*, unsigned>> chains_;
};

}  // namespace sj
