#include "people/FlightPoints.h"

#include "platform/core/Random.h"

namespace sj::people {
namespace {

// The quarters both kinds share; the second differs per kind.
Vector3 pick(int r, const Vector3& second) {
    if (r <= 250) return {-140, 0, 0};
    if (r <= 500) return second;
    if (r <= 750) return {15, 0, -30};
    return {-100, 0, -30};
}

}  // namespace

int drawFlightRoll() { return Random::Range(1, 1000); }

Vector3 controllerFlightPoint(int r) { return pick(r, {-35, 0, -30}); }

Vector3 killTargetFlightPoint(int r) { return pick(r, {35, 0, 0}); }

}  // namespace sj::people
