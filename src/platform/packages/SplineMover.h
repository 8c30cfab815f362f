#pragma once
// A path mover that glides along a smooth curve through the waypoints (a centripetal
// Catmull-Rom curve, which neither loops nor overshoots at tight corners). It passes
// exactly through every waypoint.
#include "platform/packages/PathMover.h"

namespace sj {

class SplineMover : public PathMover {
public:
    static void Describe(ClassBuilder<SplineMover>& c);

    // Straight pieces per leg that approximate the curve.
    static constexpr int kSamplesPerLeg = 16;

    // The point at `t` (0..1) of the curve piece from p1 to p2, with neighbours p0 and p3.
    static Vector3 curvePoint(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                              const Vector3& p3, float t);

protected:
    void buildLeg(const Vector3& before, const Vector3& from, const Vector3& to,
                  const Vector3& after, std::vector<Vector3>& points) const override;
};

}  // namespace sj
