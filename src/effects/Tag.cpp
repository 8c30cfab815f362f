/*
 * Exposes the marker's single text field to the class description.
 */
#include "effects/Tag.h"

namespace sj {

void Tag::Describe(ClassBuilder<Tag>& c) { c.field("tag", &Tag::tag); }

}  // namespace sj
