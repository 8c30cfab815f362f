#pragma once
// Marks the second camera of a scene for the scene data; it has no behaviour of its own.
#include "platform/core/ClassRegistry.h"

namespace sj {

class secondaryCamera : public Component {
public:
    static void Describe(ClassBuilder<secondaryCamera>& c);
};

}  // namespace sj
