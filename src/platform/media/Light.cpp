/*
 * Describes a light's fields to the class registry and keeps the light in the current MediaWorld's
 * list while it is enabled.
 */
#include "platform/media/Light.h"

#include "platform/media/MediaWorld.h"

namespace sj {

void Light::Describe(ClassBuilder<Light>& c) {
    c.field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range);
}

void Light::OnEnable() { MediaWorld::enlist(this); }
void Light::OnDisable() { MediaWorld::delist(this); }

}  // namespace sj
