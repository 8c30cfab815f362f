#pragma once
// Something that stands between the primary stick and the player controller: it takes the
// stick as the player pushes it and gives the "Horizontal" and "Vertical" values the
// controller reads. With none installed the controller reads the stick unchanged.
#include "platform/core/Vector2.h"

namespace sj {

// Which device the stick's value came from, so a scheme can differ per device.
enum class StickSource { None, Keyboard, Touch, Gamepad, Script };

class SteeringAdapter {
public:
    virtual ~SteeringAdapter() = default;
    // `stick`: x right, y forward, each -1..1, as pushed.
    virtual Vector2 steer(const Vector2& stick, StickSource source) = 0;
};

}  // namespace sj
