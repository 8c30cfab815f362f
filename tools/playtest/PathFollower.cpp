#include "playtest/PathFollower.h"

#include "platform/nav/NavMesh.h"

namespace sj {
namespace {

constexpr double kReplanSeconds = 0.5;    // a way goes stale as people walk about
constexpr float kGoalMovedSqr = 2 * 2;    // the goal walked this far: plan again at once
constexpr float kCornerReached = 1.6f;    // a corner this close counts as passed
constexpr float kGoalOffGround = 1.0f;    // a goal this far past the way's end (the water)

float flatSqr(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

void PathFollower::reset() {
    corners_.clear();
    plannedAt_ = -1;
}

void PathFollower::plan(const Vector3& here, const Vector3& goal, double now) {
    plannedAt_ = now;
    plannedGoal_ = goal;
    corners_.clear();
    NavMeshPath path;
    if (NavMesh::CalculatePath(here, goal, NavMesh::AllAreas, path)) {
        // The first corner is where the crocodile stands.
        corners_.assign(path.corners.begin() + 1, path.corners.end());
    }
    // The way ends on the ground nearest the goal; a goal beyond it (a swim, a target on
    // ground no way leads to) is headed for straight from there.
    if (corners_.empty() || flatSqr(corners_.back(), goal) > kGoalOffGround * kGoalOffGround)
        corners_.push_back(goal);
    else
        corners_.back() = goal;
}

Vector3 PathFollower::next(const Vector3& here, const Vector3& goal, double now) {
    const bool stale = plannedAt_ < 0 || now < plannedAt_ || now - plannedAt_ >= kReplanSeconds ||
                       flatSqr(goal, plannedGoal_) > kGoalMovedSqr || corners_.empty();
    if (stale) plan(here, goal, now);
    corners_.back() = goal;  // the goal itself, wherever it has walked since
    while (corners_.size() > 1 && flatSqr(here, corners_.front()) < kCornerReached * kCornerReached)
        corners_.erase(corners_.begin());
    return corners_.front();
}

}  // namespace sj
