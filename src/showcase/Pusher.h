#pragma once
// Pushes its physics body with a steady force every physics step, for a while.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector3.h"

namespace sj {

class Pusher : public Component {
public:
    static void Describe(ClassBuilder<Pusher>& c);
    Vector3 force;
    float seconds = 1.0f;  // how long the push lasts, in scaled time
    void FixedUpdate() override;

private:
    float pushed_ = 0;
};

}  // namespace sj
