#pragma once
// The way a player picks across the level: the shortest way over the navigation mesh from
// where the crocodile stands to its goal, turned into the next point worth heading for.
// Where there is no mesh (out in the water, a goal far off the ground) the goal itself is
// the point. The way is planned again twice a second, and at once when the goal moves on.
#include <vector>

#include "platform/core/Vector3.h"

namespace sj {

class PathFollower {
public:
    // The point to steer at now, on the way from `here` to `goal`; `now` in game seconds.
    Vector3 next(const Vector3& here, const Vector3& goal, double now);
    // Forgets the way (a new level).
    void reset();
    // The corners still ahead, the goal last; empty when heading straight for the goal.
    const std::vector<Vector3>& ahead() const { return corners_; }

private:
    void plan(const Vector3& here, const Vector3& goal, double now);

    std::vector<Vector3> corners_;
    Vector3 plannedGoal_;
    double plannedAt_ = -1;
};

}  // namespace sj
