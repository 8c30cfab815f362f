#pragma once
// Turns "get over there" into the stick a player holds for a crocodile that turns on the
// spot and walks or runs forward: turn while the goal is off to one side, walk while it
// is well off, run (holding the run control too, which also speeds up swimming) when it
// is ahead. Ray casts ahead find walls and rocks in the way and
// steer to the freer side; a crocodile that has not moved for a while backs off and turns.
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace sj {

class GameObject;

struct Stick {
    float horizontal = 0;
    float vertical = 0;
    float run = 0;  // the run control: full speed ahead on land and in water
};

class Steering {
public:
    // `target`: the object being chased (never an obstacle); `now`: scaled game seconds.
    Stick toward(GameObject& player, const Vector3& goal, const GameObject* target, double now);
    // Forgets the last positions (a new level).
    void reset();

private:
    // The free distance along `direction` from the player's chest, up to `reach`.
    float clearance(GameObject& player, const Vector3& direction, float reach, const GameObject* target) const;

    Vector3 lastPosition_;
    double lastMoveCheck_ = -1;
    double backOffUntil_ = -1;
    double dodgeUntil_ = -1;
    float dodgeSide_ = 1;
    float backOffSide_ = 1;
};

// The angle in degrees from `from` to `to` about the up axis, in -180..180; positive is a
// turn to the right (clockwise seen from above).
float turnAngle(const Vector3& from, const Vector3& to);

}  // namespace sj
