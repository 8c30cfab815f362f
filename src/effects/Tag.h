#pragma once
// A marker that carries a text for the scene data; it has no behaviour of its own.
#include <string>

#include "platform/core/ClassRegistry.h"

namespace sj {

class Tag : public Component {
public:
    static void Describe(ClassBuilder<Tag>& c);

    std::string tag;
};

}  // namespace sj
