#include "platform/packages/PathMover.h"

#include "platform/core/GameObject.h"
#include "platform/core/TimeState.h"

namespace sj {

void PathMover::SetPath(WaypointPath* newPath) {
    path = newPath;
    StartMove();
}

void PathMover::StartMove() {
    // The first leg is laid out at the next frame, from wherever the object is then (a
    // spawned copy is placed and activated after its route is set).
    state_ = State::Moving;
    needsFirstLeg_ = true;
    target_ = 0;
    direction_ = 1;
    leg_.clear();
}

void PathMover::Stop() {
    if (state_ == State::Moving) state_ = State::Stopped;
}

void PathMover::Resume() {
    if (state_ == State::Stopped) state_ = State::Moving;
}

void PathMover::Start() {
    if (moveOnStart && path && state_ == State::Idle) StartMove();
}

void PathMover::finish() {
    state_ = State::Idle;
    needsFirstLeg_ = false;
    leg_.clear();
}

bool PathMover::nextIndex(int index, int direction, int count, int& next,
                          int& nextDirection) const {
    nextDirection = direction;
    switch (loopMode) {
        case PathLoopMode::Once:
            next = index + 1;
            return next < count;
        case PathLoopMode::Loop:
            next = (index + 1) % count;
            return true;
        case PathLoopMode::PingPong:
            if (count < 2) {
                next = 0;
                return true;
            }
            next = index + direction;
            if (next < 0 || next >= count) {
                nextDirection = -direction;
                next = index + nextDirection;
            }
            return true;
    }
    return false;
}

bool PathMover::beginLeg(const std::vector<Vector3>& waypoints, const Vector3& from, bool first) {
    const int count = static_cast<int>(waypoints.size());
    if (target_ >= count) return false;
    const Vector3 to = waypoints[static_cast<size_t>(target_)];
    Vector3 after = to;
    int afterIndex = 0, afterDirection = 0;
    if (nextIndex(target_, direction_, count, afterIndex, afterDirection))
        after = waypoints[static_cast<size_t>(afterIndex)];
    const Vector3 before = first ? from : previousFrom_;
    previousFrom_ = from;
    leg_.clear();
    buildLeg(before, from, to, after, leg_);
    if (leg_.size() < 2) leg_ = {from, to};
    segment_ = 0;
    along_ = 0;
    return true;
}

void PathMover::face(const Vector3& direction) {
    Vector3 level{direction.x, 0, direction.z};
    if (level.sqrMagnitude() > 1e-10f) transform().setRotation(Quaternion::LookRotation(level));
}

void PathMover::Update() {
    if (state_ != State::Moving) return;
    if (!path) {
        finish();
        return;
    }
    // A copy into a kept buffer: the waypoint hook below may change or remove the route.
    waypoints_ = path->positions();
    const std::vector<Vector3>& waypoints = waypoints_;
    if (waypoints.empty()) {
        finish();
        return;
    }
    if (needsFirstLeg_) {
        needsFirstLeg_ = false;
        if (!beginLeg(waypoints, transform().position(), true)) {
            finish();
            return;
        }
    }

    float distance = speed * Time::deltaTime();
    if (distance <= 0) return;
    // A route whose waypoints all sit on one spot has legs of no length: give up on this
    // frame after one round instead of spinning.
    int legsLeft = static_cast<int>(waypoints.size()) + 2;
    Vector3 position = transform().position();
    Vector3 heading;
    while (distance > 0) {
        const Vector3 a = leg_[segment_], b = leg_[segment_ + 1];
        const float length = Vector3::Distance(a, b);
        if (length > 0) heading = b - a;
        if (distance < length - along_) {
            along_ += distance;
            position = a + (b - a) * (along_ / length);
            break;
        }
        distance -= length - along_;
        along_ = 0;
        position = b;
        if (++segment_ + 1 < leg_.size()) continue;

        // Reached the waypoint this leg led to.
        const int reached = target_;
        transform().setPosition(position);
        if (onWaypointReached) onWaypointReached(reached);
        if (state_ != State::Moving || needsFirstLeg_) return;  // the hook stopped or restarted it
        int next = 0, nextDirection = 0;
        if (!nextIndex(reached, direction_, static_cast<int>(waypoints.size()), next, nextDirection)) {
            if (rotateToPath) face(heading);
            finish();
            return;
        }
        target_ = next;
        direction_ = nextDirection;
        if (!beginLeg(waypoints, position, false)) {  // waypoints were removed meanwhile
            finish();
            return;
        }
        if (--legsLeft <= 0) break;
    }
    transform().setPosition(position);
    if (rotateToPath) face(heading);
}

}  // namespace sj
