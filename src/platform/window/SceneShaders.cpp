/*
 * Holds the GLSL text of the scene's passes and completes it into source a driver can compile. The
 * bodies carry no version line; compose() puts one in front, followed by a define for each switch,
 * and the #ifdef blocks then pick the look. The lit and shadow vertex bodies read their objects
 * from the u_instances texture through shared string macros, while water, particles and the map
 * take a u_model uniform instead. The sky, blur and composite fragments read what the full-screen
 * triangle passes on. Both stages of a program need the same switches, because v_light is declared
 * in each only under SJ_SHADOWS.
 */
#include "platform/window/SceneShaders.h"

#include <algorithm>

namespace sj::shaders {

// Turns a list of switch names parted by spaces into one #define line each, in the order given,
// between the version line and the body. The names get no value, so a body can ask #ifdef about
// them but not compare them. An empty list gives just the version line and the body, which is the
// plainest form of a shader. A name listed twice does no harm, since GLSL accepts an identical
// redefinition. Only a space parts names; a tab would end up inside the define.
std::string compose(const char* body, std::string_view switches) {
    // GLSL wants #version before anything but comments and white space, so it has to come ahead of
    // the defines. The bodies rely on version 3.30 for texelFetch, gl_VertexID, gl_InstanceID and
    // in/out variables.
    std::string source = "#version 330 core\n";
    size_t at = 0;
    // At the top of each round `at` is the first character not yet looked at. It grows by at least
    // one per round, so the loop ends, and an empty list never enters it.
    while (at < switches.size()) {
        // For the last name find() returns npos, and min() brings that down to the length of the
        // list. With "SJ_SHADOWS SJ_RIPPLES", 21 characters long, the first round gets end = 10
        // and the second, starting at 11, finds no space and gets end = 21.
        const size_t end = std::min(switches.find(' ', at), switches.size());
        // A leading or doubled space gives end == at. Skipping that case matters, because a
        // #define without a name would not compile. The piece is copied into a std::string since a
        // string_view cannot be joined to a literal with +.
        if (end > at) source += "#define " + std::string(switches.substr(at, end - at)) + "\n";
        // Steps over the space. After the last name this is one past the length (22 in the example
        // of 21 characters), which ends the loop. Without the min() above, npos + 1 would wrap
        // round to 0 and the list would be read again without end.
        at = end + 1;
    }
    return source + body;
}

// Every lit or shadow-casting object's record (GlInstanceTable): the batch's first
// record, the stride between records, and the instance number pick this object's.
#define SJ_RECORDS                                                                   \
    "uniform highp sampler2D u_instances;\n"                                         \
    "uniform int u_instanceBase;\n"                                                  \
    "uniform int u_instanceStride;\n"                                                \
    "int g_record;\n"                                                                \
    "vec4 record(int i) {\n"                                                         \
    "    int t = g_record + i;\n"                                                    \
    "    return texelFetch(u_instances, ivec2(t & 1023, t >> 10), 0);\n"             \
    "}\n"                                                                            \
    "mat4 recordMatrix(int i) { return mat4(record(i), record(i + 1), record(i + 2), record(i + 3)); }\n"

// Rigid-part bodies (SJ_SKINNED): every vertex follows one part, or a blend of two near a
// joint; the parts' transforms follow the record's first eight texels.
#define SJ_SKINNING                                                                  \
    "void skin(inout vec3 p, inout vec3 n) {\n"                                      \
    "#ifdef SJ_SKINNED\n"                                                            \
    "    int a = int(a_parts.x + 0.5);\n"                                            \
    "    int b = int(a_parts.y + 0.5);\n"                                            \
    "    float w = a_parts.z / 255.0;\n"                                             \
    "    mat4 m = recordMatrix(8 + a * 4) * (1.0 - w) + recordMatrix(8 + b * 4) * w;\n" \
    "    p = (m * vec4(p, 1.0)).xyz;\n"                                              \
    "    n = mat3(m) * n;\n"                                                         \
    "#endif\n"                                                                       \
    "}\n"                                                                            \
    /* Palms and grass lean with the wind, more the higher up they are. */           \
    "uniform float u_sway;\n"                                                        \
    "uniform float u_time;\n"                                                        \
    "vec3 sway(vec3 world, float height) {\n"                                        \
    "    if (u_sway <= 0.0) return world;\n"                                         \
    "    float h = max(height, 0.0);\n"                                              \
    "    float k = u_sway * h * h * 0.012;\n"                                        \
    "    world.x += sin(u_time * 1.3 + world.z * 0.35) * k;\n"                       \
    "    world.z += cos(u_time * 1.05 + world.x * 0.3) * k * 0.7;\n"                 \
    "    return world;\n"                                                            \
    "}\n"

// A record holds the model matrix in texels 0 to 3, the normal matrix in 4 to 6, the colour in 7
// and the part matrices from 8 on, so whoever fills the table must keep that order. The table is
// 1024 texels wide: base 2000, stride 8 and instance 10 give texel 2080, which is column 32 of row
// 2. Parts are posed before the model matrix, and the sway comes last, in world space, but takes
// its height from the posed local y. At height 5 with u_sway 1 the lean is at most 5 * 5 * 0.012 =
// 0.3 along x. The normal ignores it.
const char* const kLitVertex =
    "in vec3 a_position;\n"
    "in vec3 a_normal;\n"
    "in vec2 a_uv;\n"
    "in vec4 a_parts;\n"
    "uniform mat4 u_viewProj;\n"
    "uniform mat4 u_lightViewProj;\n"
    "uniform float u_shadowNormalOffset;\n"
    SJ_RECORDS
    SJ_SKINNING
    "out vec3 v_world;\n"
    "out vec3 v_normal;\n"
    "out vec2 v_uv;\n"
    "out vec4 v_colour;\n"
    "#ifdef SJ_SHADOWS\n"
    "out vec4 v_light;\n"
    "#endif\n"
    "void main() {\n"
    "    g_record = u_instanceBase + gl_InstanceID * u_instanceStride;\n"
    "    mat4 model = recordMatrix(0);\n"
    "    mat3 normalMatrix = mat3(record(4).xyz, record(5).xyz, record(6).xyz);\n"
    "    vec3 p = a_position;\n"
    "    vec3 n = a_normal;\n"
    "    skin(p, n);\n"
    "    vec3 world = sway((model * vec4(p, 1.0)).xyz, p.y);\n"
    "    v_world = world;\n"
    "    v_normal = normalMatrix * n;\n"
    "    v_uv = a_uv;\n"
    "    v_colour = record(7);\n"
    "#ifdef SJ_SHADOWS\n"
    // Looked up a little off the surface, along its normal, so that a surface does not
    // shadow itself in stripes where the sun grazes it.
    "    v_light = u_lightViewProj * vec4(world + normalize(v_normal) * u_shadowNormalOffset, 1.0);\n"
    "#endif\n"
    "    gl_Position = u_viewProj * vec4(world, 1.0);\n"
    "}\n";

// Shared by the lit and water fragments: sun shadow (SJ_SHADOWS; without it the sun
// lights everything that faces it), sky-coloured fog.
#define SJ_LIGHTING                                                                         \
    "uniform vec3 u_sunDirection;\n" /* towards the sun */                                  \
    "uniform vec3 u_sunColor;\n"                                                            \
    "uniform vec3 u_skyAmbient;\n"                                                          \
    "uniform vec3 u_groundAmbient;\n"                                                       \
    "uniform vec3 u_fogColor;\n"                                                            \
    "uniform float u_fogDensity;\n"                                                         \
    "uniform vec3 u_cameraPosition;\n"                                                      \
    "#ifdef SJ_SHADOWS\n"                                                                   \
    "uniform sampler2DShadow u_shadowMap;\n"                                                \
    "uniform float u_shadowTexel;\n"                                                        \
    "uniform int u_shadows;\n" /* 0: the map is not drawn yet */                            \
    "float sunShadow(vec4 lightPos, float slope) {\n"                                       \
    "    if (u_shadows == 0) return 1.0;\n"                                                  \
    "    vec3 c = lightPos.xyz / lightPos.w * 0.5 + 0.5;\n"                                 \
    "    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;\n" \
    "    float bias = 0.0004 + 0.0008 * slope;\n"                                            \
    "    float t = u_shadowTexel;\n"                                                        \
    /* Two filtered taps (each a 2 x 2 comparison in the sampler) soften the edge. */      \
    "    float s = texture(u_shadowMap, vec3(c.xy + vec2(-0.6, -0.4) * t, c.z - bias));\n"  \
    "    s += texture(u_shadowMap, vec3(c.xy + vec2(0.6, 0.4) * t, c.z - bias));\n"         \
    "    float edge = min(min(c.x, 1.0 - c.x), min(c.y, 1.0 - c.y));\n"                     \
    "    return mix(1.0, s * 0.5, smoothstep(0.0, 0.05, edge));\n"                          \
    "}\n"                                                                                   \
    "#define SUN_SHADOW(lightPos, slope) sunShadow(lightPos, slope)\n"                      \
    "#else\n"                                                                               \
    "#define SUN_SHADOW(lightPos, slope) 1.0\n"                                             \
    "#endif\n"                                                                              \
    "vec3 applyFog(vec3 color, vec3 world) {\n"                                             \
    "    float d = length(world - u_cameraPosition) * u_fogDensity;\n"                      \
    "    float f = 1.0 - exp(-d * d);\n"                                                    \
    "    return mix(color, u_fogColor, clamp(f, 0.0, 1.0));\n"                              \
    "}\n"

// Surfaces under the sun and the sky. SJ_SIMPLE is the cheap look of low graphics: sun
// and sky light only, without highlights, the rim of sky light or point lights, each of
// which costs a software renderer more than the rest of the pixel.
const char* const kLitFragment =
    "in vec3 v_world;\n"
    "in vec3 v_normal;\n"
    "in vec2 v_uv;\n"
    "in vec4 v_colour;\n"
    "#ifdef SJ_SHADOWS\n"
    "in vec4 v_light;\n"
    "#endif\n"
    "out vec4 o_color;\n"
    "uniform sampler2D u_texture;\n"
    "uniform int u_lit;\n"
    "uniform float u_gloss;\n"
    "uniform float u_emission;\n"
    "uniform int u_pointCount;\n"
    "uniform vec4 u_pointPositionRange[4];\n"
    "uniform vec3 u_pointColor[4];\n"
    SJ_LIGHTING
    "void main() {\n"
    "    vec4 albedo = texture(u_texture, v_uv) * v_colour;\n"
    "    vec3 color = albedo.rgb;\n"
    "    if (u_lit != 0) {\n"
    "        vec3 n = normalize(v_normal);\n"
    "        if (!gl_FrontFacing) n = -n;\n"
    "        float ndl = dot(n, u_sunDirection);\n"
    "        float shadow = ndl > 0.0 ? SUN_SHADOW(v_light, 1.0 - ndl) : 0.0;\n"
    "        float lambert = max(ndl, 0.0) * shadow;\n"
    "        vec3 ambient = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5);\n"
    "        vec3 light = ambient + u_sunColor * lambert;\n"
    "#ifdef SJ_SIMPLE\n"
    "        color = albedo.rgb * light;\n"
    "#else\n"
    "        vec3 v = normalize(u_cameraPosition - v_world);\n"
    "        vec3 h = normalize(u_sunDirection + v);\n"
    "        float specular = pow(max(dot(n, h), 0.0), 24.0 + 40.0 * u_gloss) * (0.08 + 0.6 * u_gloss) * shadow;\n"
    "        float rim = pow(1.0 - max(dot(n, v), 0.0), 4.0) * 0.22;\n"
    "        for (int i = 0; i < u_pointCount; ++i) {\n"
    "            vec3 d = u_pointPositionRange[i].xyz - v_world;\n"
    "            float fall = clamp(1.0 - length(d) / u_pointPositionRange[i].w, 0.0, 1.0);\n"
    "            light += u_pointColor[i] * max(dot(n, normalize(d)), 0.0) * fall * fall;\n"
    "        }\n"
    "        color = albedo.rgb * light + u_sunColor * specular + u_skyAmbient * rim * (0.4 + 0.6 * shadow);\n"
    "#endif\n"
    "        color += albedo.rgb * u_emission;\n"
    "    }\n"
    "    o_color = vec4(applyFog(color, v_world), albedo.a);\n"
    "}\n";

// Three travelling waves move the surface; their slopes give the normal.
const char* const kWaterVertex =
    "in vec3 a_position;\n"
    "in vec3 a_normal;\n"
    "in vec2 a_uv;\n"
    "uniform mat4 u_model;\n"
    "uniform mat4 u_viewProj;\n"
    "uniform mat4 u_lightViewProj;\n"
    "uniform float u_time;\n"
    "uniform float u_waveHeight;\n"
    "out vec3 v_world;\n"
    "out vec3 v_normal;\n"
    "#ifdef SJ_SHADOWS\n"
    "out vec4 v_light;\n"
    "#endif\n"
    "out vec2 v_uv;\n"
    "out float v_crest;\n"
    "float wave(vec2 p, vec2 dir, float freq, float speed, float amp, inout vec2 slope) {\n"
    "    float phase = dot(dir, p) * freq + u_time * speed;\n"
    "    slope += dir * freq * amp * cos(phase);\n"
    "    return amp * sin(phase);\n"
    "}\n"
    "void main() {\n"
    "    vec3 world = (u_model * vec4(a_position, 1.0)).xyz;\n"
    "    vec2 slope = vec2(0.0);\n"
    "    float h = wave(world.xz, normalize(vec2(1.0, 0.35)), 0.42, 1.25, 0.14, slope);\n"
    "    h += wave(world.xz, normalize(vec2(-0.45, 1.0)), 0.77, 1.8, 0.07, slope);\n"
    "    h += wave(world.xz, normalize(vec2(0.7, -0.6)), 1.45, 2.6, 0.03, slope);\n"
    "    h *= u_waveHeight;\n"
    "    slope *= u_waveHeight;\n"
    "    world.y += h;\n"
    "    v_crest = h;\n"
    "    v_world = world;\n"
    "    v_normal = normalize(vec3(-slope.x, 1.0, -slope.y));\n"
    "    v_uv = a_uv;\n"
    "#ifdef SJ_SHADOWS\n"
    "    v_light = u_lightViewProj * vec4(world, 1.0);\n"
    "#endif\n"
    "    gl_Position = u_viewProj * vec4(world, 1.0);\n"
    "}\n";

// Seen straight on, fresnel is 0.04 and the water shows its shallow colour; towards a grazing view
// it nears 1, which makes the surface opaque. The reflected sky is held to 0.85, so at least 15
// percent of the water's own colour stays. Foam follows v_crest, the height the waves added: their
// amplitudes sum to 0.24 at u_waveHeight 1, foam starts at 0.12 and is full at 0.22. At
// u_waveHeight 0.5 the crest cannot pass 0.12, so there is none. Changing the wave amplitudes
// means revisiting these limits. Without SJ_SHADOWS the macro drops its arguments, so v_light need
// not exist.
const char* const kWaterFragment =
    "in vec3 v_world;\n"
    "in vec3 v_normal;\n"
    "#ifdef SJ_SHADOWS\n"
    "in vec4 v_light;\n"
    "#endif\n"
    "in vec2 v_uv;\n"
    "in float v_crest;\n"
    "out vec4 o_color;\n"
    "uniform vec4 u_color;\n"
    "uniform sampler2D u_texture;\n"
    "uniform vec3 u_skyZenith;\n"
    "uniform vec3 u_skyHorizon;\n"
    "uniform float u_time;\n"
    SJ_LIGHTING
    "void main() {\n"
    "    vec3 n = v_normal;\n"
    // Small ripples on top of the waves, in the pixel only.
    "#ifdef SJ_RIPPLES\n"
    "    vec2 q = v_world.xz;\n"
    "    n.x += 0.07 * sin(q.x * 3.1 + q.y * 1.7 + u_time * 2.9);\n"
    "    n.z += 0.07 * sin(q.y * 2.9 - q.x * 1.3 + u_time * 2.3);\n"
    "#endif\n"
    "    n = normalize(n);\n"
    "    vec3 v = normalize(u_cameraPosition - v_world);\n"
    "    float facing = max(dot(n, v), 0.0);\n"
    "    float fresnel = 0.04 + 0.96 * pow(1.0 - facing, 5.0);\n"
    "    vec3 r = reflect(-v, n);\n"
    "    vec3 sky = mix(u_skyHorizon, u_skyZenith, clamp(r.y, 0.0, 1.0));\n"
    "    float shadow = SUN_SHADOW(v_light, 0.3);\n"
    "    vec3 tex = texture(u_texture, v_uv).rgb;\n"
    "    vec3 deep = u_color.rgb * tex;\n"
    "    vec3 shallow = deep * 1.35 + vec3(0.02, 0.10, 0.08);\n"
    "    vec3 body = mix(shallow, deep, clamp(1.0 - facing, 0.0, 1.0));\n"
    "    vec3 lit = body * (u_skyAmbient * 0.8 + u_sunColor * (0.35 + 0.45 * shadow));\n"
    "    vec3 color = mix(lit, sky, clamp(fresnel, 0.0, 0.85));\n"
    "    float glint = pow(max(dot(reflect(-u_sunDirection, n), v), 0.0), 180.0);\n"
    "    color += u_sunColor * glint * 2.5 * shadow;\n"
    "    float foam = smoothstep(0.12, 0.22, v_crest) * 0.35;\n"
    "    color = mix(color, vec3(0.95), foam);\n"
    "    float alpha = clamp(mix(u_color.a, 1.0, fresnel) + foam, 0.0, 1.0);\n"
    "    o_color = vec4(applyFog(color, v_world), alpha);\n"
    "}\n";

// Particles: each quad is one particle; its four corners share the start point (position),
// the launch direction (normal) and give the corner in the uv (-1..1). The particle's
// own clock is the frame time shifted by a hash of its start point, so every particle
// cycles on its own.
const char* const kParticleVertex =
    "in vec3 a_position;\n"
    "in vec3 a_normal;\n"
    "in vec2 a_uv;\n"
    "uniform mat4 u_model;\n"
    "uniform mat4 u_viewProj;\n"
    "uniform vec3 u_cameraRight;\n"
    "uniform vec3 u_cameraUp;\n"
    "uniform float u_time;\n"
    "uniform vec4 u_particle;\n"  // cycle seconds, speed, size, gravity
    "uniform float u_scale;\n"
    "out vec2 v_corner;\n"
    "out float v_fade;\n"
    "void main() {\n"
    "    float seed = fract(sin(dot(a_position, vec3(12.9898, 78.233, 37.719))) * 43758.5453);\n"
    "    float t = fract(u_time / u_particle.x + seed);\n"
    "    float age = t * u_particle.x;\n"
    "    vec3 start = (u_model * vec4(a_position, 1.0)).xyz;\n"
    "    vec3 dir = normalize(mat3(u_model) * a_normal);\n"
    "    vec3 p = start + dir * u_particle.y * (0.6 + 0.8 * seed) * age * u_scale;\n"
    "    p.y -= 0.5 * u_particle.w * age * age * u_scale;\n"
    "    float size = u_particle.z * (0.6 + 0.8 * t) * u_scale;\n"
    "    p += (u_cameraRight * a_uv.x + u_cameraUp * a_uv.y) * size;\n"
    "    v_corner = a_uv;\n"
    "    v_fade = (1.0 - t) * smoothstep(0.0, 0.08, t);\n"
    "    gl_Position = u_viewProj * vec4(p, 1.0);\n"
    "}\n";

// v_corner runs from -1 to 1 across the quad, so d is 0 at the particle's centre and about 1.41 in
// the corners. The colour goes from 1.10 times u_color in the centre to 0.75 times at d = 1, and
// is not multiplied by the alpha. v_fade is 0 at both ends of a cycle, which hides the jump back
// to the start point: it climbs to 0.92 at t = 0.08, then sinks in a line, 0.5 at half time.
// Pixels with next to no alpha are discarded, so they touch neither colour nor depth.
const char* const kParticleFragment =
    "in vec2 v_corner;\n"
    "in float v_fade;\n"
    "out vec4 o_color;\n"
    "uniform vec4 u_color;\n"
    "uniform vec3 u_fogColor;\n"
    "void main() {\n"
    "    float d = length(v_corner);\n"
    "    float a = smoothstep(1.0, 0.55, d) * v_fade * u_color.a;\n"
    "    if (a <= 0.004) discard;\n"
    "    vec3 c = u_color.rgb * (0.75 + 0.35 * (1.0 - d));\n"
    "    o_color = vec4(c, a);\n"
    "}\n";

// Has to place each vertex just where kLitVertex does, through the same records, skin() and
// sway(), only seen from the sun. If u_time, u_sway or the part matrices differ between the two
// passes, shadows come away from their objects or surfaces shadow themselves. The map then holds
// the pose and the wind of the moment it was drawn. The normal is passed along only because skin()
// takes both values. The result must use the same u_lightViewProj as the lit and water passes,
// which look their own points up in this map.
const char* const kShadowVertex =
    "in vec3 a_position;\n"
    "in vec3 a_normal;\n"
    "in vec2 a_uv;\n"
    "in vec4 a_parts;\n"
    "uniform mat4 u_lightViewProj;\n"
    SJ_RECORDS
    SJ_SKINNING
    "void main() {\n"
    "    g_record = u_instanceBase + gl_InstanceID * u_instanceStride;\n"
    "    vec3 p = a_position;\n"
    "    vec3 n = a_normal;\n"
    "    skin(p, n);\n"
    "    vec3 world = sway((recordMatrix(0) * vec4(p, 1.0)).xyz, p.y);\n"
    "    gl_Position = u_lightViewProj * vec4(world, 1.0);\n"
    "}\n";

// Nothing is written but the depth, which the pipeline stores by itself. No texture is read, so a
// see-through part of a texture casts a shadow like a solid one. sunShadow() compares against
// these depths after taking off a bias that grows as the sun grazes the surface: with a
// normal-to-sun dot product of 0.25 the slope is 0.75 and the bias 0.0004 + 0.0008 * 0.75 = 0.001.
// Points outside the map count as sunlit, and the shadow fades out over the outer 5 percent so
// that its border does not show.
const char* const kShadowFragment =
    "void main() {}\n";

// One triangle that covers the screen.
const char* const kFullscreenVertex =
    "out vec2 v_ndc;\n"
    "out vec2 v_uv;\n"
    "void main() {\n"
    "    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);\n"
    "    v_ndc = p;\n"
    "    v_uv = p * 0.5 + 0.5;\n"
    "    gl_Position = vec4(p, 1.0, 1.0);\n"
    "}\n";

// The view matrix behind u_inverseViewProj has no translation, so the unprojected far point is
// itself the viewing direction. The triangle lies at depth 1.0, and a strict less-than test
// against a buffer cleared to 1.0 would reject it. Below the horizon the ground colour is reached
// at y = -1/3. The sun's disc is full within about 1.6 degrees of u_sunDirection, which must have
// unit length, and gone by 2.3. Clouds are mixed in after the sun and so cover it. The 0.12 added
// to y keeps their coordinates finite near the horizon, where they also fade out.
const char* const kSkyFragment =
    "in vec2 v_ndc;\n"
    "out vec4 o_color;\n"
    "uniform mat4 u_inverseViewProj;\n"  // of the view without its translation
    "uniform vec3 u_zenith;\n"
    "uniform vec3 u_horizon;\n"
    "uniform vec3 u_ground;\n"
    "uniform vec3 u_sunDirection;\n"
    "uniform vec3 u_sunColor;\n"
    "uniform sampler2D u_skyTexture;\n"
    "uniform vec3 u_tint;\n"
    "uniform float u_time;\n"
    "uniform float u_clouds;\n"
    "float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }\n"
    "float noise(vec2 p) {\n"
    "    vec2 i = floor(p);\n"
    "    vec2 f = fract(p);\n"
    "    f = f * f * (3.0 - 2.0 * f);\n"
    "    return mix(mix(hash(i), hash(i + vec2(1, 0)), f.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), f.x), f.y);\n"
    "}\n"
    "void main() {\n"
    "    vec4 far = u_inverseViewProj * vec4(v_ndc, 1.0, 1.0);\n"
    "    vec3 dir = normalize(far.xyz / far.w);\n"
    "    float y = dir.y;\n"
    "    vec3 color;\n"
    "#ifdef SJ_SKY_TEXTURE\n"
    "    vec2 uv = vec2(atan(dir.z, dir.x) / 6.2831853 + 0.5, clamp(y * 0.5 + 0.5, 0.0, 1.0));\n"
    "    color = texture(u_skyTexture, uv).rgb * u_tint;\n"
    "#else\n"
    "    if (y > 0.0) {\n"
    "        color = mix(u_horizon, u_zenith, pow(y, 0.55));\n"
    "    } else {\n"
    "        color = mix(u_horizon, u_ground, pow(min(-y * 3.0, 1.0), 0.6));\n"
    "    }\n"
    "#endif\n"
    "    float s = max(dot(dir, u_sunDirection), 0.0);\n"
    "    color += u_sunColor * (smoothstep(0.9992, 0.9996, s) * 3.0 + pow(s, 10.0) * 0.25 + pow(s, 200.0) * 0.6);\n"
    "#ifdef SJ_CLOUDS\n"
    "    if (y > 0.0) {\n"
    "        vec2 uv = dir.xz / (y + 0.12) * 0.9 + vec2(u_time * 0.006, u_time * 0.002);\n"
    "        float c = noise(uv) * 0.55 + noise(uv * 2.3 + 7.1) * 0.3 + noise(uv * 5.1 + 3.7) * 0.15;\n"
    "        c = smoothstep(0.52, 0.82, c) * smoothstep(0.0, 0.3, y) * u_clouds;\n"
    "        vec3 cloud = mix(u_horizon * 1.05, vec3(1.0), 0.65) + u_sunColor * 0.1;\n"
    "        color = mix(color, cloud, c);\n"
    "    }\n"
    "#endif\n"
    "    o_color = vec4(color, 1.0);\n"
    "}\n";

// A disc of taps around each pixel of the (half-size) picture.
const char* const kBlurFragment =
    "in vec2 v_uv;\n"
    "out vec4 o_color;\n"
    "uniform sampler2D u_source;\n"
    "uniform vec2 u_texel;\n"
    "uniform float u_radius;\n"
    "const vec2 taps[8] = vec2[](vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457),\n"
    "    vec2(-0.203, 0.621), vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767),\n"
    "    vec2(0.185, -0.893));\n"
    "void main() {\n"
    "    vec3 sum = texture(u_source, v_uv).rgb;\n"
    "    for (int i = 0; i < 8; ++i) sum += texture(u_source, v_uv + taps[i] * u_texel * u_radius).rgb;\n"
    "    o_color = vec4(sum / 9.0, 1.0);\n"
    "}\n";

// The final picture: sharp and blurred scene mixed by distance from the focal plane,
// then a light grade (contrast, saturation) and a vignette.
const char* const kCompositeFragment =
    "in vec2 v_uv;\n"
    "out vec4 o_color;\n"
    "uniform sampler2D u_scene;\n"
    "uniform sampler2D u_blurred;\n"
    "uniform sampler2D u_depth;\n"
    "uniform float u_near;\n"
    "uniform float u_far;\n"
    "uniform float u_focalLength;\n"
    "uniform float u_focalSize;\n"
    "uniform float u_saturation;\n"
    "uniform float u_vignette;\n"
    "void main() {\n"
    "    vec3 color = texture(u_scene, v_uv).rgb;\n"
    "#ifdef SJ_FOCUS\n"
    "    {\n"
    "        float z = texture(u_depth, v_uv).r * 2.0 - 1.0;\n"
    "        float dist = 2.0 * u_near * u_far / (u_far + u_near - z * (u_far - u_near));\n"
    // Things nearer than the focal plane blur less than things beyond it, as a lens does.
    "        float away = (dist < u_focalLength ? 0.5 : 1.0) * (abs(dist - u_focalLength) - u_focalSize * 0.5);\n"
    "        float blur = smoothstep(0.0, 1.0, away / max(u_focalLength * 1.6, 1.0));\n"
    "        color = mix(color, texture(u_blurred, v_uv).rgb, blur);\n"
    "    }\n"
    "#endif\n"
    "    float luma = dot(color, vec3(0.299, 0.587, 0.114));\n"
    "    color = mix(vec3(luma), color, u_saturation);\n"
    "    color = color * color * (3.0 - 2.0 * color) * 0.25 + color * 0.75;\n"
    "    vec2 c = v_uv - 0.5;\n"
    "    color *= 1.0 - u_vignette * dot(c, c) * 1.6;\n"
    "    o_color = vec4(clamp(color, 0.0, 1.0), 1.0);\n"
    "}\n";

#undef SJ_SKINNING
#undef SJ_RECORDS
#undef SJ_LIGHTING

}  // namespace sj::shaders

namespace sj::shaders {

// The HUD's map: surfaces in their colours under a plain sun, no shadows or fog.
const char* const kMapVertex =
    "in vec3 a_position;\n"
    "in vec3 a_normal;\n"
    "in vec2 a_uv;\n"
    "uniform mat4 u_model;\n"
    "uniform mat3 u_normalMatrix;\n"
    "uniform mat4 u_viewProj;\n"
    "out vec3 v_normal;\n"
    "out vec2 v_uv;\n"
    "void main() {\n"
    "    v_normal = u_normalMatrix * a_normal;\n"
    "    v_uv = a_uv;\n"
    "    gl_Position = u_viewProj * u_model * vec4(a_position, 1.0);\n"
    "}\n";

// Brightness runs from 0.6 on faces turned away from the sun to 1.1 on faces turned straight to
// it; at 45 degrees it is 0.6 + 0.5 * 0.707, about 0.95. The high floor keeps shaded walls and
// slopes readable on a small map. The normal is made unit length again here, because the normal
// matrix and the interpolation between vertices can both change its length. With u_lit at 0 the
// surface keeps its plain colour, and the alpha passes through unchanged either way.
const char* const kMapFragment =
    "in vec3 v_normal;\n"
    "in vec2 v_uv;\n"
    "uniform sampler2D u_texture;\n"
    "uniform vec4 u_color;\n"
    "uniform vec3 u_sunDirection;\n"
    "uniform int u_lit;\n"
    "out vec4 o_color;\n"
    "void main() {\n"
    "    vec4 c = u_color * texture(u_texture, v_uv);\n"
    "    float light = 1.0;\n"
    "    if (u_lit != 0) light = 0.6 + 0.5 * max(dot(normalize(v_normal), u_sunDirection), 0.0);\n"
    "    o_color = vec4(c.rgb * light, c.a);\n"
    "}\n";

}  // namespace sj::shaders
