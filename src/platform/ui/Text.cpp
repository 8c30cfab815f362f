#include "platform/ui/Text.h"

namespace sj {

void Text::Describe(ClassBuilder<Text>& c) {
    c.field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color);
}

}  // namespace sj
