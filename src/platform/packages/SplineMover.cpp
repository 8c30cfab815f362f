#include "platform/packages/SplineMover.h"

#include <algorithm>
#include <cmath>

namespace sj {
namespace {

constexpr float kSamePoint = 1e-4f;

float knotStep(const Vector3& a, const Vector3& b) {
    return std::max(std::sqrt(Vector3::Distance(a, b)), kSamePoint);
}

Vector3 blend(const Vector3& a, const Vector3& b, float ta, float tb, float t) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

}  // namespace

void SplineMover::Describe(ClassBuilder<SplineMover>& c) { describeMover(c); }

Vector3 SplineMover::curvePoint(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                const Vector3& p3, float t) {
    // Barry and Goldman's pyramid with knots spaced by the square root of the distances.
    const float t0 = 0, t1 = t0 + knotStep(p0, p1), t2 = t1 + knotStep(p1, p2),
                t3 = t2 + knotStep(p2, p3);
    const float u = t1 + (t2 - t1) * t;
    const Vector3 a1 = blend(p0, p1, t0, t1, u), a2 = blend(p1, p2, t1, t2, u),
                  a3 = blend(p2, p3, t2, t3, u);
    const Vector3 b1 = blend(a1, a2, t0, t2, u), b2 = blend(a2, a3, t1, t3, u);
    return blend(b1, b2, t1, t2, u);
}

void SplineMover::buildLeg(const Vector3& before, const Vector3& from, const Vector3& to,
                           const Vector3& after, std::vector<Vector3>& points) const {
    points.clear();
    if (Vector3::Distance(from, to) < kSamePoint) {
        points = {from, to};
        return;
    }
    // At the ends of a route (or next to a doubled waypoint) the missing neighbour is the
    // mirror image of the far end, which keeps the curve straight there.
    const Vector3 p0 = Vector3::Distance(before, from) < kSamePoint ? from * 2 - to : before;
    const Vector3 p3 = Vector3::Distance(after, to) < kSamePoint ? to * 2 - from : after;
    points.reserve(kSamplesPerLeg + 1);
    points.push_back(from);
    for (int i = 1; i < kSamplesPerLeg; ++i)
        points.push_back(curvePoint(p0, from, to, p3, static_cast<float>(i) / kSamplesPerLeg));
    points.push_back(to);
}

}  // namespace sj
