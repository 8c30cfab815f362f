/*
 * Registers the effect's three settings under their names, so they can be reached as fields.
 */
#include "platform/packages/DepthOfField.h"

namespace sj {

void DepthOfField::Describe(ClassBuilder<DepthOfField>& c) {
    c.field("focalLength", &DepthOfField::focalLength)
        .field("focalSize", &DepthOfField::focalSize)
        .field("aperture", &DepthOfField::aperture);
}

}  // namespace sj
