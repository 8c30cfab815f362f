/*
 * Describes a component that has no fields to list.
 */
#include "effects/UnderWaterCamera.h"

namespace sj {

void UnderWaterCamera::Describe(ClassBuilder<UnderWaterCamera>&) {}

}  // namespace sj
