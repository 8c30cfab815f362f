/*
 * Gives the marker component an empty description, as it has no fields.
 */
#include "effects/secondaryCamera.h"

namespace sj {

void secondaryCamera::Describe(ClassBuilder<secondaryCamera>&) {}

}  // namespace sj
