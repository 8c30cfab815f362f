/*
 * Supplies the empty description of a component without fields.
 */
#include "effects/csAnimationPlay.h"

namespace sj {

void csAnimationPlay::Describe(ClassBuilder<csAnimationPlay>&) {}

}  // namespace sj
