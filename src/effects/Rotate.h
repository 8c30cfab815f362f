#pragma once
// Spins a prop (a coin, a menu model) about its own up axis. A positive `speed` turns it
// the negative way round, -speed degrees per second: the props were laid out for that.
#include "platform/core/ClassRegistry.h"

namespace sj {

class Rotate : public Component {
public:
    static void Describe(ClassBuilder<Rotate>& c);

    // Degrees per second.
    float speed = 0;

    void Update() override;
};

}  // namespace sj
