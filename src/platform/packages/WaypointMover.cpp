/*
 * Makes every leg a straight line: its two end points and nothing between, with the neighbouring
 * waypoints ignored.
 */
#include "platform/packages/WaypointMover.h"

namespace sj {

void WaypointMover::Describe(ClassBuilder<WaypointMover>& c) { describeMover(c); }

void WaypointMover::buildLeg(const Vector3&, const Vector3& from, const Vector3& to,
                             const Vector3&, std::vector<Vector3>& points) const {
    points = {from, to};
}

}  // namespace sj
