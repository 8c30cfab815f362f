#pragma once
// GLSL sources of the scene's programs: lit surfaces (with sun shadows, hemisphere light
// and fog), water, particles, the sky, the shadow depth pass and the post passes (depth of
// field, colour grade), and the plain top-down look of the HUD's map.
//
// The sources carry no version line: compose() puts the one the context speaks in front,
// with the switches a program is built with. A software renderer runs both sides of a
// branch, so what a graphics level leaves out is compiled out rather than skipped:
//   SJ_SKINNED   vertices follow the parts of a posed body
//   SJ_SHADOWS   the sun's shadow map is looked up
//   SJ_SIMPLE    sun and sky light only (no highlights, rim light or point lights)
//   SJ_RIPPLES   the water's small ripples
//   SJ_FOCUS     the depth-of-field blend in the composite
//   SJ_SKY_TEXTURE, SJ_CLOUDS   a panorama sky rather than the gradient; drifting clouds
#include <string>
#include <string_view>

namespace sj::shaders {

// The whole source of a program stage: version line, one #define per word of
// `switches` (space separated), then `body`.
std::string compose(const char* body, std::string_view switches = {});

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kFullscreenVertex;
extern const char* const kSkyFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;
extern const char* const kMapVertex;
extern const char* const kMapFragment;

}  // namespace sj::shaders
