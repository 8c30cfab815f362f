#pragma once
// A path mover that walks straight from waypoint to waypoint.
#include "platform/packages/PathMover.h"

namespace sj {

class WaypointMover : public PathMover {
public:
    static void Describe(ClassBuilder<WaypointMover>& c);

protected:
    void buildLeg(const Vector3& before, const Vector3& from, const Vector3& to,
                  const Vector3& after, std::vector<Vector3>& points) const override;
};

}  // namespace sj
