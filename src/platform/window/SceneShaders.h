#pragma once
// GLSL 3.30 sources of the scene's programs: lit surfaces (with sun shadows, hemisphere
// light and fog), water, particles, the sky, the shadow depth pass and the post passes
// (depth of field, colour grade), and the plain top-down look of the HUD's map.
namespace sj::shaders {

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
