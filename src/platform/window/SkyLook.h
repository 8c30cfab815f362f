#pragma once
// The colours of the sky and of the light it gives, from the scene's sky material
// (RenderSettings::skybox): its colour tints a gradient sky (deep at the top, pale at the
// horizon), or its main texture is the sky itself (a panorama, bottom row below the
// horizon, top row overhead). Fog and the ambient light take the sky's colours, so a
// scene that changes its sky changes the whole look. Without a sky material the scene
// gets a clear midday sky.
#include "platform/core/Color.h"

namespace sj {

class Material;

struct Rgb {
    float r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct SkyLook {
    Rgb zenith, horizon, ground;  // the gradient
    Rgb skyAmbient, groundAmbient;  // light from above and bounced from below
    Rgb fog;
    Rgb tint{1, 1, 1};  // of a texture sky
    float clouds = 1;   // 0..1
    bool textured = false;

    static SkyLook midday();
    static SkyLook fromMaterial(const Material* sky);
};

}  // namespace sj
