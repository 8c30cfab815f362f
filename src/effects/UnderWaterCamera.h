#pragma once
// Marks the camera used under water for the scene data; it has no behaviour of its own.
#include "platform/core/ClassRegistry.h"

namespace sj {

class UnderWaterCamera : public Component {
public:
    static void Describe(ClassBuilder<UnderWaterCamera>& c);
};

}  // namespace sj
