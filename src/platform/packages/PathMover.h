#pragma once
// Moves its object along a WaypointPath at a steady speed, in scaled time (a paused game
// freezes it). It first heads from where it stands to the first waypoint, then visits
// the waypoints in order; at the end it stops (Once), starts over from the first
// (Loop) or turns back (PingPong). Stop halts it where it is and Resume goes on from
// there. Boats, walkers and animals of the levels carry one of the two kinds:
// WaypointMover (straight lines) or SplineMover (a smooth curve through the waypoints).
#include <functional>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/packages/WaypointPath.h"

namespace sj {

enum class PathLoopMode { Once = 0, Loop = 1, PingPong = 2 };

class PathMover : public Component {
public:
    Ref<WaypointPath> path;
    float speed = 5;  // units per second
    PathLoopMode loopMode = PathLoopMode::Loop;
    // Turns the object to face its direction of travel (level: heading only, no tilt).
    bool rotateToPath = true;
    // Starts along `path` when the object starts.
    bool moveOnStart = true;

    // Called with the index of each waypoint the mover reaches, in order.
    std::function<void(int waypoint)> onWaypointReached;

    // Sets the route and starts along it from the first waypoint.
    void SetPath(WaypointPath* newPath);
    // Starts again from the first waypoint of the current route.
    void StartMove();
    // Halts where it is.
    void Stop();
    // Goes on after Stop, from where it halted.
    void Resume();

    bool isMoving() const { return state_ == State::Moving; }
    bool isStopped() const { return state_ == State::Stopped; }
    // Index of the waypoint it is heading for; -1 before the first leg and at the end.
    int targetWaypoint() const { return state_ == State::Idle ? -1 : target_; }

    void Start() override;
    void Update() override;

protected:
    template <class T>
    static void describeMover(ClassBuilder<T>& c) {
        c.field("path", &PathMover::path)
            .field("speed", &PathMover::speed)
            .field("loopMode", &PathMover::loopMode)
            .field("rotateToPath", &PathMover::rotateToPath)
            .field("moveOnStart", &PathMover::moveOnStart)
            .op("StartMove", &PathMover::StartMove)
            .op("Stop", &PathMover::Stop)
            .op("Resume", &PathMover::Resume);
    }
    // The points of one leg from `from` to `to`, both included. `before` and `after` are
    // the neighbouring points in the order of travel (equal to `from` / `to` at the ends).
    virtual void buildLeg(const Vector3& before, const Vector3& from, const Vector3& to,
                          const Vector3& after, std::vector<Vector3>& points) const = 0;

private:
    enum class State { Idle, Moving, Stopped };
    // The waypoint after `index` in travel order; false at the end of a Once route.
    bool nextIndex(int index, int direction, int count, int& next, int& nextDirection) const;
    bool beginLeg(const std::vector<Vector3>& waypoints, const Vector3& from, bool first);
    void finish();
    void face(const Vector3& direction);

    State state_ = State::Idle;
    bool needsFirstLeg_ = false;
    int target_ = 0;
    int direction_ = 1;
    Vector3 previousFrom_;
    std::vector<Vector3> waypoints_;  // this frame's waypoint positions
    std::vector<Vector3> leg_;
    size_t segment_ = 0;
    float along_ = 0;  // distance covered on the current segment
};

}  // namespace sj
