#pragma once
// Marks an object that plays a cut-scene animation; it has no behaviour of its own.
#include "platform/core/ClassRegistry.h"

namespace sj {

class csAnimationPlay : public Component {
public:
    static void Describe(ClassBuilder<csAnimationPlay>& c);
};

}  // namespace sj
