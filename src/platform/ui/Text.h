#pragma once
// A UI text. The text may carry the rich-text size tag ("<size=35>90%</size>").
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Color.h"

namespace sj {

class Text : public Component {
public:
    static void Describe(ClassBuilder<Text>& c);

    std::string text;
    int fontSize = 24;
    Color color = Color::white();
};

}  // namespace sj
