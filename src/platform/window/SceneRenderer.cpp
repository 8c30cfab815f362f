/*
 * Draws the scene with OpenGL. Each frame, active renderers become opaque or transparent items,
 * most objects get a record in a table the vertex shaders read, and like opaque items are grouped
 * into instanced calls. Control then runs through the shadow map, opaque batches, sky, transparent
 * items and a composite into the window. Programs are built on first use and kept by name and
 * switches. init must succeed before draw or drawMap does anything, and the records must be
 * uploaded before a batch that points into them is drawn. drawMap makes a separate picture from
 * above, with the sun and sky last set by draw.
 */
#include "platform/window/SceneRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <span>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/Material.h"
#include "platform/media/MediaWorld.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/RenderSettings.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/packages/DepthOfField.h"
#include "platform/window/GlHeaders.h"
#include "platform/window/SceneShaders.h"

namespace sj {
namespace {

std::string lower(std::string s) {
    // std::tolower is defined for unsigned char values and EOF; a plain char above 127 may be
    // negative, hence the inner cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
bool has(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// The planes of the view volume, to skip what the camera cannot see.
struct Frustum {
    float planes[6][4];
    // A point is in view when -w <= x <= w in clip space, and likewise for y and z. Adding row i
    // of the matrix to row 3 gives the plane w + x >= 0, subtracting it gives w - x >= 0, so three
    // rows and two signs make six planes whose normals point inwards.
    explicit Frustum(const Matrix4& m) {
        for (int i = 0; i < 3; ++i)
            for (int s = 0; s < 2; ++s) {
                float* p = planes[i * 2 + s];
                const float sign = s == 0 ? 1.0f : -1.0f;
                for (int c = 0; c < 4; ++c) p[c] = m.at(3, c) + sign * m.at(i, c);
                // Dividing by the normal's length turns the plane equation into a distance in
                // world units, which is what lets sees compare it with a radius.
                const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                if (len > 0)
                    for (float& v : std::span(p, 4)) v /= len;
            }
    }
    // A sphere is rejected only when it lies wholly behind one plane. One near a corner of the
    // volume can be outside and still pass, which costs a draw but loses nothing that should be
    // seen.
    bool sees(const Vector3& c, float radius) const {
        for (const auto& p : planes)
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
        return true;
    }
};

// The largest axis scale, sign ignored, keeps a scaled bounding sphere around its mesh: (1, -3, 2)
// gives 3.
float maxScale(const Vector3& s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

// Speed and look of the particle kinds: cycle seconds, launch speed, size, gravity.
void particleLook(const std::string& shader, float out[4]) {
    // The first word found wins, so a shader named with both blood and splash takes the blood row.
    // The fourth value is negative for bubbles alone, turning their gravity upwards.
    const std::string s = lower(shader);
    if (has(s, "blood")) {
        out[0] = 1.1f, out[1] = 2.6f, out[2] = 0.11f, out[3] = 7.0f;
    } else if (has(s, "splash")) {
        out[0] = 0.9f, out[1] = 2.4f, out[2] = 0.16f, out[3] = 6.0f;
    } else if (has(s, "bubble")) {
        out[0] = 1.6f, out[1] = 0.7f, out[2] = 0.07f, out[3] = -0.6f;
    } else if (has(s, "sparkle") || has(s, "coin") || has(s, "glow")) {
        out[0] = 0.8f, out[1] = 1.4f, out[2] = 0.09f, out[3] = 0.0f;
    } else {
        out[0] = 1.4f, out[1] = 1.0f, out[2] = 0.2f, out[3] = 0.5f;
    }
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    // draw and drawMap create the targets and the shadow map, and both return until init has set
    // ready_. A renderer that never became ready therefore has nothing to delete here and makes no
    // GL calls. Otherwise the context must still be current when this runs.
    if (!ready_) return;
    releaseTarget(scene_);
    releaseTarget(half_);
    releaseTarget(halfBlur_);
    releaseTarget(mapTarget_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// Returns the program for a name and a set of switches, building it the first time. Failures are
// remembered too, so a program the driver refuses is compiled and logged once instead of every
// frame; callers must expect nullptr. The map holds the programs by unique_ptr, so a returned
// pointer stays good as more are added.
GlProgram* SceneRenderer::variant(const char* name, const char* vertex, const char* fragment,
                                  const std::string& asked) {
    // One spelling per set of switches: words in the order given, single spaces.
    std::string switches;
    // Empty words are dropped. litSwitches(true) without shadows or highlights gives "SJ_SKINNED
    // SJ_SIMPLE" with two spaces, and the key still ends in "SJ_SKINNED SJ_SIMPLE". The words are
    // not sorted, so the same switches in another order would build a second program.
    for (size_t at = 0; at < asked.size();) {
        const size_t end = std::min(asked.find(' ', at), asked.size());
        if (end > at) switches += (switches.empty() ? "" : " ") + asked.substr(at, end - at);
        at = end + 1;
    }
    const std::string key = std::string(name) + ":" + switches;
    if (auto it = variants_.find(key); it != variants_.end()) return it->second.get();
    if (variantFailed_.count(key)) return nullptr;
    auto program = std::make_unique<GlProgram>();
    std::string error;
    if (!program->build(key, shaders::compose(vertex, switches), shaders::compose(fragment, switches), error)) {
        Log::Error("cannot build the " + key + " program: " + error);
        variantFailed_[key] = true;
        return nullptr;
    }
    return variants_.emplace(key, std::move(program)).first->second.get();
}

// Every program the renderer can draw with, high to low: what buildEveryVariant() checks.
namespace {
struct VariantSource {
    const char* name;
    const char* vertex;
    const char* fragment;
    const char* switches;
};
// The switches are spelled in the order the drawing code asks for them. Another order would give
// another key in variant, and the check would build a program that drawing does not use.
const VariantSource kEveryVariant[] = {
    {"lit", shaders::kLitVertex, shaders::kLitFragment, "SJ_SHADOWS"},
    {"lit", shaders::kLitVertex, shaders::kLitFragment, "SJ_SKINNED SJ_SHADOWS"},
    {"lit", shaders::kLitVertex, shaders::kLitFragment, "SJ_SIMPLE"},
    {"lit", shaders::kLitVertex, shaders::kLitFragment, "SJ_SKINNED SJ_SIMPLE"},
    {"shadow", shaders::kShadowVertex, shaders::kShadowFragment, ""},
    {"shadow", shaders::kShadowVertex, shaders::kShadowFragment, "SJ_SKINNED"},
    {"sky", shaders::kFullscreenVertex, shaders::kSkyFragment, ""},
    {"sky", shaders::kFullscreenVertex, shaders::kSkyFragment, "SJ_CLOUDS"},
    {"sky", shaders::kFullscreenVertex, shaders::kSkyFragment, "SJ_SKY_TEXTURE"},
    {"sky", shaders::kFullscreenVertex, shaders::kSkyFragment, "SJ_SKY_TEXTURE SJ_CLOUDS"},
    {"water", shaders::kWaterVertex, shaders::kWaterFragment, "SJ_SHADOWS SJ_RIPPLES"},
    {"water", shaders::kWaterVertex, shaders::kWaterFragment, ""},
    {"composite", shaders::kFullscreenVertex, shaders::kCompositeFragment, "SJ_FOCUS"},
    {"composite", shaders::kFullscreenVertex, shaders::kCompositeFragment, ""},
    {"particles", shaders::kParticleVertex, shaders::kParticleFragment, ""},
    {"blur", shaders::kFullscreenVertex, shaders::kBlurFragment, ""},
    {"map", shaders::kMapVertex, shaders::kMapFragment, ""},
};
}  // namespace

bool SceneRenderer::init(std::string& error) {
    // Only the look of the quality set now is built here, so that a driver refusing our
    // shaders says so at start. The rest (the other qualities, water, depth of field, the
    // map, skinned bodies) are built when first drawn: a software driver spends a sixth of
    // the start compiling, and the first frame should not wait on looks it does not show.
    if (!variant("lit", shaders::kLitVertex, shaders::kLitFragment, litSwitches(false))) {
        error = "the lit program does not build (see the log)";
        return false;
    }
    // The full-screen passes draw three vertices without attributes, but a core profile context
    // still refuses to draw unless a vertex array is bound.
    glGenVertexArrays(1, &emptyVao_);
    ready_ = true;
    return true;
}

// Goes through variant, so programs that build here are kept for drawing and those that fail are
// not tried again. The result is empty when all of the table builds, else a list such as
// "lit:SJ_SIMPLE, water:".
std::string SceneRenderer::buildEveryVariant() {
    std::string failed;
    for (const VariantSource& v : kEveryVariant)
        if (!variant(v.name, v.vertex, v.fragment, v.switches))
            failed += (failed.empty() ? "" : ", ") + std::string(v.name) + ":" + v.switches;
    return failed;
}

// Turns the quality settings into switches. Stray spaces at the front or in the middle do no harm,
// because variant tidies the string before using it as a key.
std::string SceneRenderer::litSwitches(bool skinned) const {
    std::string switches = skinned ? "SJ_SKINNED " : "";
    switches += quality_.shadowMapSize > 0 ? "SJ_SHADOWS" : "";
    if (!quality_.highlights) switches += " SJ_SIMPLE";
    return switches;
}

// The sun's depth map at `size` texels square, remade when the quality asks for another
// size. Leaves shadowFbo_ at 0 when the driver cannot draw into it.
void SceneRenderer::ensureShadowMap(int size) {
    // At least 1, since the size later divides the box's width to give the world size of a texel.
    size = std::max(1, size);
    if (shadowFbo_ && shadowSize_ == size) return;
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    shadowFbo_ = shadowMap_ = 0;
    shadowSize_ = size;
    // The new texture has no defined contents yet. Clearing the flag makes draw fill it in this
    // frame whatever the redraw interval says.
    shadowReady_ = false;
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With the compare mode on, a shadow sampler returns whether the reference depth is at or
    // before the stored one, not the depth itself. The linear filters above then let the driver
    // blend neighbouring results, which softens the shadow's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    const GLenum noColour = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are both turned off; some
    // drivers report the framebuffer incomplete otherwise.
    glDrawBuffers(1, &noColour);  // (OpenGL ES has only the plural form)
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Error("the shadow map framebuffer is incomplete: the scene is drawn without sun shadows");
        glDeleteFramebuffers(1, &shadowFbo_);
        // A zero id is how draw learns that there is no map to render into: shadowDue_ stays false
        // and the shadow pass is skipped. The texture is kept until the next remake or the
        // destructor.
        shadowFbo_ = 0;
    }
}

void SceneRenderer::releaseTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteTextures(1, &t.depth);
    // Forgets the deleted ids and the size, so a second release deletes nothing twice and
    // ensureTarget sees the target as missing.
    t = Target{};
}

// Makes the target's textures and framebuffer, or keeps them while the size is unchanged.
// withDepth is looked at only when the target is made, so a given target must be asked for with
// the same value each time. After a remake framebuffer 0 is bound, so callers bind the target
// themselves afterwards.
void SceneRenderer::ensureTarget(Target& t, int width, int height, bool withDepth) {
    if (t.fbo && t.width == width && t.height == height) return;
    releaseTarget(t);
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (withDepth) {
        glGenTextures(1, &t.depth);
        glBindTexture(GL_TEXTURE_2D, t.depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // Depth is sampled by the composite. Blending two neighbouring depths would give a
        // distance that belongs to neither surface, so the nearest texel is taken.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, t.depth, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Sorts an item into a kind and gives it its look from words in the material's shader name,
// compared in lower case. Words that are not recognised leave the item's own defaults in place.
// The kind decides which list the item joins and how draw treats it, so a new shader name should
// be checked against these words.
void SceneRenderer::describe(Item& item, const Material* m) {
    item.material = m;
    const std::string shader = lower(m ? m->shader : std::string("standard"));
    if (m) item.r = m->color.r, item.g = m->color.g, item.b = m->color.b, item.a = m->color.a;
    item.texture = textures_.get(m ? m->mainTexture : nullptr);
    // Water and particles are tested before the alpha, so a half-transparent water material stays
    // water and keeps its own program instead of being drawn as an ordinary blended surface.
    if (has(shader, "water")) {
        item.kind = Kind::Water;
        item.castsShadow = false;
    } else if (has(shader, "particle")) {
        item.kind = Kind::Particles;
        item.castsShadow = false;
    } else if (has(shader, "sprite") || has(shader, "ui/") || has(shader, "transparent") || has(shader, "fade") ||
               item.a < 0.999f) {
        // A standard material with alpha 0.5 ends up here through its colour alone. The limit of
        // 0.999 leaves a little room for rounding in an alpha meant to be 1. Both sides are drawn,
        // as the back of a see-through thing can be seen.
        item.kind = Kind::Transparent;
        item.castsShadow = !has(shader, "sprite") && !has(shader, "ui/") && item.a > 0.5f;
        item.doubleSided = true;
    }
    item.lit = !(has(shader, "unlit") || has(shader, "sprite") || has(shader, "ui/") || has(shader, "skybox"));
    item.gloss = (has(shader, "specular") || has(shader, "gloss") || has(shader, "metal")) ? 1.0f : 0.15f;
    item.emission = (has(shader, "emissive") || has(shader, "glow")) ? 0.6f : 0.0f;
    item.sway = (has(shader, "foliage") || has(shader, "nature") || has(shader, "leaves")) ? 1.0f : 0.0f;
    if (has(shader, "double")) item.doubleSided = true;
}

// Asks the poser for one matrix per body part, from the clips playing on the nearest Animation, or
// failing that an Animator, at or above the renderer. With neither, the poser is still asked, with
// no clips. item.parts is filled only at the end, and on false the caller draws the mesh unposed.
bool SceneRenderer::pose(Renderer& r, const std::shared_ptr<Mesh>& mesh, const GlMesh&, Item& item) {
    if (!poser_) return false;
    std::vector<ClipWeight> clips;
    std::vector<float> lengths;
    if (auto* anim = r.GetComponentInParent<Animation>()) {
        clips = anim->clipWeights();
        for (const auto& c : clips) {
            const AnimationState* s = anim->state(c.clip);
            // lengths runs parallel to clips, one entry for each, so a clip without a state still
            // needs a value and gets 1.
            lengths.push_back(s ? s->length : 1.0f);
        }
    } else if (auto* animator = r.GetComponentInParent<Animator>()) {
        clips = animator->clipWeights();
        for (const auto& c : clips) {
            float length = 1;
            for (const auto& s : animator->states)
                if (s.clipName() == c.clip) length = s.length;
            lengths.push_back(length);
        }
    }
    const std::vector<std::uint8_t>* parts = nullptr;
    std::vector<std::array<float, 16>> matrices;
    // Every skinned record is given room for kMaxBodyParts matrices, so a body with more parts
    // cannot be stored and is refused here, before the mesh is touched.
    if (!poser_(*mesh, clips, lengths, parts, matrices) || !parts || matrices.empty() ||
        matrices.size() > static_cast<size_t>(kMaxBodyParts))
        return false;
    if (!meshes_.attachParts(mesh, *parts)) return false;
    item.parts = std::move(matrices);
    return true;
}

// Returns a quad for the sprite, kept from frame to frame under the sprite's address. A new sprite
// may be given the address of a freed one, so the weak pointer is checked as well as the key of
// rectangle, pivot and pixels per unit. A change builds a new Mesh instead of editing the old one.
// The sprite must not be null.
std::shared_ptr<Mesh> SceneRenderer::spriteQuad(const std::shared_ptr<Sprite>& sprite) {
    const Texture2D* tex = sprite->texture.get();
    const float tw = tex ? static_cast<float>(std::max(1, tex->width())) : 1.0f;
    const float th = tex ? static_cast<float>(std::max(1, tex->height())) : 1.0f;
    const float key[7] = {sprite->rect.x, sprite->rect.y, sprite->rect.width, sprite->rect.height,
                          sprite->pivot.x, sprite->pivot.y, sprite->pixelsPerUnit};
    SpriteMesh& s = spriteMeshes_[sprite.get()];
    if (s.mesh && s.sprite.lock() == sprite && std::equal(key, key + 7, s.key)) return s.mesh;
    s.sprite = sprite;
    std::copy(key, key + 7, s.key);
    s.mesh = std::make_shared<Mesh>("sprite quad");
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100.0f;
    const float w = sprite->rect.width / ppu, h = sprite->rect.height / ppu;
    // The pivot is a fraction of the size and lands on the object's origin. A 200 by 100 sprite at
    // 100 pixels per unit with its pivot at (0.5, 0.5) is 2 by 1 units and runs from -1 to 1 and
    // from -0.5 to 0.5.
    const float x0 = -sprite->pivot.x * w, y0 = -sprite->pivot.y * h;
    const float u0 = sprite->rect.x / tw, v0 = sprite->rect.y / th;
    const float u1 = (sprite->rect.x + sprite->rect.width) / tw, v1 = (sprite->rect.y + sprite->rect.height) / th;
    s.mesh->vertices = {{x0, y0, 0}, {x0, y0 + h, 0}, {x0 + w, y0 + h, 0}, {x0 + w, y0, 0}};
    s.mesh->normals.assign(4, Vector3::back());
    s.mesh->uv = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    // Bottom left, top left, top right is clockwise seen from the front, matching the glFrontFace
    // setting in draw.
    s.mesh->triangles = {0, 1, 2, 0, 2, 3};
    s.mesh->markChanged();
    return s.mesh;
}

// Turns one renderer into an item and puts it in the opaque or the transparent list. The mesh
// comes from the skinned renderer itself, from a quad made for a sprite, or from a MeshFilter
// beside the renderer; without a mesh on the GPU nothing is added. The item holds a raw GlMesh
// pointer, so it is good for this frame only.
void SceneRenderer::addRendererItems(Renderer& r, const Vector3& cameraPosition, const Matrix4& viewProj) {
    std::shared_ptr<Mesh> mesh;
    bool skinned = false;
    const SpriteRenderer* sprite = nullptr;
    if (auto* smr = dynamic_cast<SkinnedMeshRenderer*>(&r)) {
        mesh = smr->sharedMesh;
        skinned = true;
    } else if (auto* sr = dynamic_cast<SpriteRenderer*>(&r)) {
        if (!sr->sprite) return;
        mesh = spriteQuad(sr->sprite);
        sprite = sr;
    } else if (auto* mf = r.GetComponent<MeshFilter>()) {
        mesh = mf->mesh;
    }
    const GlMesh* gl = meshes_.get(mesh);
    if (!gl) return;
    const Transform& t = r.transform();
    Item item;
    item.mesh = gl;
    item.scale = maxScale(t.lossyScale());
    item.model = Matrix4::trs(t.position(), t.rotation(), t.lossyScale());
    item.sortingOrder = r.sortingOrder;
    const Vector3 center = item.model.transformPoint(gl->center);
    // The sphere belongs to the unposed mesh, and a moving limb can reach beyond it. The factor
    // keeps a body from vanishing at the edge of the screen while an arm is still in view.
    const float radius = gl->radius * item.scale * (skinned ? 1.6f : 1.0f);
    // Objects outside the view may still throw shadows into it, so culling for the camera
    // only marks them; the shadow pass tests against the sun's box.
    const bool visible = Frustum(viewProj).sees(center, radius);
    if (!visible) ++figures_.culled;
    item.distance = (center - cameraPosition).magnitude();
    // Done even for a body out of view, because its shadow may fall into the picture and has to
    // show the same pose.
    if (skinned && !pose(r, mesh, *gl, item)) item.parts.clear();
    const auto& materials = r.sharedMaterials();
    // The whole mesh is drawn in one call, so the first material gives the look of all of it.
    const Material* m = materials.empty() ? nullptr : materials.front().get();
    describe(item, m);
    // Ground that spans the whole shadow box would cost a full shadow-map fill for the few
    // dune shadows it throws on itself: the ground only receives.
    if (radius > shadowExtent_) item.castsShadow = false;
    if (sprite) {
        // The sprite's colour multiplies what describe took from the material, and the lines below
        // replace the kind and flags it chose. This has to come after describe, or its choices
        // would win.
        item.r *= sprite->color.r, item.g *= sprite->color.g, item.b *= sprite->color.b, item.a *= sprite->color.a;
        item.texture = textures_.get(sprite->sprite->texture);
        item.kind = Kind::Transparent;
        item.lit = false;
        item.castsShadow = false;
        item.doubleSided = true;
    }
    if (!visible) {
        if (item.kind == Kind::Opaque && item.castsShadow) {
            // A negative distance cannot come from magnitude(), so it is free to serve as a mark:
            // draw leaves such items out of the opaque batches, while prepareShadow still
            // considers them.
            item.distance = -1;  // shadow only
            opaque_.push_back(std::move(item));
        }
        return;
    }
    if (item.kind == Kind::Opaque)
        opaque_.push_back(std::move(item));
    else
        transparent_.push_back(std::move(item));
}

// Fills both lists afresh for one camera. Batches point into these vectors, so nothing may be
// added or sorted between batching and the last draw of the frame.
void SceneRenderer::collect(const Camera& camera, const Matrix4& viewProj) {
    opaque_.clear();
    transparent_.clear();
    MediaWorld* world = MediaWorld::current();
    if (!world) return;
    const Vector3 eye = camera.transform().position();
    for (Renderer* r : world->renderers())
        if (r->isActiveAndEnabled()) addRendererItems(*r, eye, viewProj);
    // Nearest first lets the depth test reject hidden pixels before they are shaded. The
    // shadow-only items, at -1, gather at the front.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
    // Blending needs the far things drawn first, but the sorting order outranks distance: order 1
    // at 50 m is drawn after order 0 at 5 m. Ties keep the order of the renderers, so equal items
    // do not swap places and flicker.
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
}

// The returned position becomes u_instanceBase. A skinned item takes the full room for
// kMaxBodyParts however many parts it has, so that skinned records are equally far apart.
int SceneRenderer::addRecord(const Item& item) {
    const float colour[4] = {item.r, item.g, item.b, item.a};
    return records_.add(item.model.data(), item.model.normalMatrix(), colour, item.parts,
                        item.skinned() ? GlInstanceTable::bodyTexels(kMaxBodyParts) : GlInstanceTable::kPlainTexels);
}

// Groups items that one instanced call can draw and writes their records. Each candidate is
// compared with the first item of a group only, so alike must hold between any two members
// whenever both match the first. With batching_ off, each item becomes a batch of its own. A batch
// keeps a pointer to its first item, which must outlive it.
template <class Alike>
std::vector<SceneRenderer::Batch> SceneRenderer::batch(const std::vector<const Item*>& items, Alike alike) {
    // Groups in the order of their first item: the opaque items come nearest first, so
    // the batches do too, and within a batch its instances keep that order.
    std::vector<std::vector<const Item*>> groups;
    for (const Item* item : items) {
        bool placed = false;
        if (batching_)
            for (auto& g : groups)
                if (alike(*g.front(), *item)) {
                    g.push_back(item);
                    placed = true;
                    break;
                }
        if (!placed) groups.push_back({item});
    }
    std::vector<Batch> out;
    out.reserve(groups.size());
    for (const auto& g : groups) {
        Batch b;
        b.item = g.front();
        b.count = static_cast<int>(g.size());
        b.stride = b.item->skinned() ? GlInstanceTable::bodyTexels(kMaxBodyParts) : GlInstanceTable::kPlainTexels;
        // The records of a group are written back to back, so instance i is found at first + i *
        // stride. Adding any other record in between would make the later instances read the wrong
        // object.
        b.first = addRecord(*g.front());
        for (size_t i = 1; i < g.size(); ++i) addRecord(*g[i]);
        out.push_back(b);
    }
    return out;
}

// Works out the sun's box and batches what can throw a shadow into it. It adds records, so draw
// calls it before the upload; the drawing itself waits for shadowPass. lightViewProj_ stays until
// the next redraw, so a kept map is read with the matrix it was drawn with.
void SceneRenderer::prepareShadow(const Camera& camera) {
    // A box around what the camera looks at, turned with the sun; its centre moves in
    // whole shadow-map texels so the edges of shadows do not crawl as the camera glides.
    const Transform& ct = camera.transform();
    Vector3 forward = ct.forward();
    forward.y = 0;
    // A camera looking straight down has no heading left once y is removed, and normalising that
    // would fail, so a fixed direction takes its place.
    forward = forward.sqrMagnitude() > 1e-6f ? forward.normalized() : Vector3::forward();
    // The centre lies ahead of the camera so that less of the map is spent behind it: with an
    // extent of 40 it is 22 ahead.
    const Vector3 focus = ct.position() + forward * (shadowExtent_ * 0.55f);
    // The up vector must not run along the viewing direction, which it would with the sun almost
    // overhead, so another axis is used there.
    const Quaternion sunRotation = Quaternion::LookRotation(-toSun_, std::fabs(toSun_.y) > 0.99f ? Vector3::forward() : Vector3::up());
    // The view is taken from the world's origin, not the camera, so the grid of texels stays fixed
    // to the world and the rounding below has something steady to round to.
    const Matrix4 lightView = Matrix4::view(Vector3::zero(), sunRotation);
    Vector3 c = lightView.transformPoint(focus);
    const float texel = 2 * shadowExtent_ / static_cast<float>(shadowSize_);
    // With an extent of 40 and 800 texels a texel is 0.1 wide, so a centre at 3.27 moves to 3.2
    // and stays there until the camera has carried it to 3.3.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // The view looks along -z, so the focus lies at distance -c.z; the box reaches 120 in front of
    // it and 120 behind to include casters between the sun and the visible ground.
    const Matrix4 proj = Matrix4::orthographic(c.x - shadowExtent_, c.x + shadowExtent_, c.y - shadowExtent_,
                                               c.y + shadowExtent_, -c.z - 120, -c.z + 120);
    lightViewProj_ = proj * lightView;
    const Frustum box(lightViewProj_);
    std::vector<const Item*> casters;
    for (const Item& item : opaque_) {
        if (!item.castsShadow) continue;
        const Vector3 center = item.model.transformPoint(item.mesh->center);
        // The wider radius leaves room for posed bodies, whose limbs may leave the sphere of the
        // resting mesh.
        if (box.sees(center, item.mesh->radius * item.scale * 1.6f)) casters.push_back(&item);
    }
    figures_.shadowCasters = static_cast<int>(casters.size());
    // The depth map sees only shape: one call per mesh and wind sway.
    shadowBatches_ = batch(casters, [](const Item& a, const Item& b) {
        return a.mesh == b.mesh && a.sway == b.sway && a.skinned() == b.skinned();
    });
}

// Draws the batches from prepareShadow into the depth map. The record texture must already be
// bound on unit 3. Framebuffer and viewport are left on the shadow map, and draw sets its own
// afterwards.
void SceneRenderer::shadowPass() {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Both faces are drawn, so an open or flat mesh throws a shadow whichever side it turns to the
    // sun. That is also why batching for this pass can ignore doubleSided.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the sun. Without it a lit surface would be
    // compared with its own rounded depth and show stripes of false shadow.
    glPolygonOffset(1.6f, 3.0f);
    GlProgram* current = nullptr;
    for (const Batch& b : shadowBatches_) {
        GlProgram* p = variant("shadow", shaders::kShadowVertex, shaders::kShadowFragment,
                               b.item->skinned() ? "SJ_SKINNED" : "");
        if (!p) continue;
        if (p != current) {
            p->use();
            p->setMatrix4("u_lightViewProj", lightViewProj_.data());
            p->set("u_instances", 3);
            current = p;
        }
        p->set("u_instanceBase", b.first);
        p->set("u_instanceStride", b.stride);
        p->set("u_sway", b.item->sway);
        glBindVertexArray(b.item->mesh->vao);
        glDrawElementsInstanced(GL_TRIANGLES, b.item->mesh->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
        ++figures_.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

GlProgram* SceneRenderer::litProgram(bool skinned) {
    GlProgram* p = variant("lit", shaders::kLitVertex, shaders::kLitFragment, litSwitches(skinned));
    // The simplest look stands in for a mix of settings the driver would not build.
    if (!p) p = variant("lit", shaders::kLitVertex, shaders::kLitFragment, skinned ? "SJ_SKINNED SJ_SIMPLE" : "SJ_SIMPLE");
    return p;
}

// The first item's settings stand for the whole batch, which holds because draw groups by each of
// them. Colour and matrices differ between instances and come from the records. The program must
// be in use already, as uniforms go to the current one.
void SceneRenderer::drawBatch(GlProgram& p, const Batch& b) {
    const Item& item = *b.item;
    p.set("u_instanceBase", b.first);
    p.set("u_instanceStride", b.stride);
    p.set("u_lit", item.lit ? 1 : 0);
    p.set("u_gloss", item.gloss);
    p.set("u_emission", item.emission);
    p.set("u_sway", item.sway);
    bindSurface(item);
    glDrawElementsInstanced(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr, b.count);
    ++figures_.drawCalls;
    figures_.instances += b.count;
    figures_.triangles += static_cast<long>(item.mesh->indexCount / 3) * b.count;
}

// What both kinds of draw set up for an object: its picture, which faces show, its mesh.
void SceneRenderer::bindSurface(const Item& item) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, item.texture);
    if (item.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    glBindVertexArray(item.mesh->vao);
}

// Water and particles: one object a call, placed by a uniform.
void SceneRenderer::drawItem(GlProgram& p, const Item& item) {
    p.setMatrix4("u_model", item.model.data());
    // The particles program is recognised by its address, so draw must have set particles_ before
    // an item of that kind gets here.
    if (&p == particles_) {
        float look[4];
        particleLook(item.material ? item.material->shader : std::string(), look);
        p.set("u_particle", look[0], look[1], look[2], look[3]);
        p.set("u_scale", item.scale);
    }
    p.set("u_color", item.r, item.g, item.b, item.a);
    bindSurface(item);
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++figures_.drawCalls;
    ++figures_.instances;
    figures_.triangles += item.mesh->indexCount / 3;
}

// Fills the background with one triangle that covers the screen. The matrix must carry no camera
// position; its inverse then turns a screen point into a direction, and the sky stays put as the
// camera moves.
void SceneRenderer::drawSky(const Matrix4& viewRotationProj, float seconds) {
    const SkyLook& s = skyLook_;
    GlProgram* sky = variant("sky", shaders::kFullscreenVertex, shaders::kSkyFragment,
                             std::string(s.textured ? "SJ_SKY_TEXTURE" : "") + (s.clouds > 0 ? " SJ_CLOUDS" : ""));
    if (!sky) return;
    GlProgram& p = *sky;
    p.use();
    const Matrix4 inv = viewRotationProj.inverse();
    p.setMatrix4("u_inverseViewProj", inv.data());
    p.set("u_zenith", s.zenith.r, s.zenith.g, s.zenith.b);
    p.set("u_horizon", s.horizon.r, s.horizon.g, s.horizon.b);
    p.set("u_ground", s.ground.r, s.ground.g, s.ground.b);
    p.set("u_tint", s.tint.r, s.tint.g, s.tint.b);
    p.set("u_sunDirection", toSun_.x, toSun_.y, toSun_.z);
    p.set("u_sunColor", sunColor_.x, sunColor_.y, sunColor_.z);
    p.set("u_time", seconds);
    p.set("u_clouds", s.clouds);
    const Material* m = RenderSettings::skybox.get();
    p.set("u_skyTexture", 2);
    glActiveTexture(GL_TEXTURE2);
    // White is bound when there is no sky picture, so the sampler on this unit does not read
    // whatever was left there.
    glBindTexture(GL_TEXTURE_2D, s.textured && m ? textures_.get(m->mainTexture) : textures_.white());
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    // Less-or-equal lets the sky pass at exactly the depth the buffer was cleared to, which
    // GL_LESS would reject. Depth writing is off, and both settings are put back below for what
    // follows.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Draws one frame into the window's framebuffer. Collecting comes first, then batching and the
// shadow setup, which both add records, then the upload, and only then the drawing that reads
// them. The figures describe this frame alone, as they start again from zero.
void SceneRenderer::draw(int width, int height, float seconds) {
    if (!ready_ || width <= 0 || height <= 0) return;
    figures_ = RenderFigures{};
    // Pruning comes before collect, since items hold raw pointers to the meshes kept in the cache.
    // The quads of sprites that no longer exist are dropped at the same time.
    if (++frame_ % 300 == 0) {
        meshes_.prune();
        textures_.prune();
        for (auto it = spriteMeshes_.begin(); it != spriteMeshes_.end();)
            it = it->second.sprite.expired() ? spriteMeshes_.erase(it) : std::next(it);
    }
    skyLook_ = SkyLook::fromMaterial(RenderSettings::skybox.get());

    Camera* camera = Camera::main();
    if (!camera) {
        const auto cams = Camera::allCameras();
        camera = cams.empty() ? nullptr : cams.front();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    if (!camera) {
        glClearColor(skyLook_.horizon.r * 0.3f, skyLook_.horizon.g * 0.3f, skyLook_.horizon.b * 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    // The sun: the first directional light, shining along its forward axis.
    toSun_ = -(Quaternion::Euler(50, -30, 0) * Vector3::forward());
    sunColor_ = {1.05f, 0.98f, 0.88f};
    std::vector<const Light*> points;
    bool sunFound = false;
    if (MediaWorld* world = MediaWorld::current())
        for (const Light* l : world->lights()) {
            if (!l->isActiveAndEnabled()) continue;
            // Further directional lights are ignored, and without any the default sun set above
            // remains. At most four point lights are taken, in the world's order and not by
            // distance; four is the number of uniform names further down.
            if (l->type == LightType::Directional && !sunFound) {
                sunFound = true;
                toSun_ = -l->transform().forward().normalized();
                sunColor_ = Vector3{l->color.r, l->color.g, l->color.b} * l->intensity;
            } else if (l->type == LightType::Point && points.size() < 4 && quality_.pointLights) {
                points.push_back(l);
            }
        }

    const Transform& ct = camera->transform();
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float nearPlane = std::max(0.01f, camera->nearClipPlane);
    // Keeps the far plane at least 1 beyond the near one, because the projection divides by their
    // difference.
    const float farPlane = std::max(nearPlane + 1.0f, camera->farClipPlane);
    const Matrix4 proj = Matrix4::perspective(camera->fieldOfView, aspect, nearPlane, farPlane);
    const Matrix4 view = Matrix4::view(ct.position(), ct.rotation());
    const Matrix4 viewProj = proj * view;
    cameraRight_ = ct.right();
    cameraUp_ = ct.up();
    const Vector3 eye = ct.position();

    collect(*camera, viewProj);
    // The sun's shadows are drawn every other frame at high: a software renderer spends a
    // sixth of a frame on them, and a shadow one frame old does not show at this rate.
    // Lower qualities use a smaller map redrawn less often, or none.
    const bool shadows = quality_.shadowMapSize > 0;
    if (shadows) {
        ensureShadowMap(quality_.shadowMapSize);
        const int every = std::max(1, quality_.shadowEvery);
        // Writing 1 % every instead of 1 makes an interval of one work: with every = 1 both sides
        // are 0 in each frame, with 3 the map is redrawn in frames 1, 4, 7 and so on. A map not
        // yet drawn is due at once.
        shadowDue_ = shadowFbo_ && (frame_ % every == 1 % every || !shadowReady_);
    } else {
        shadowDue_ = false;
    }

    // Every object's record for this frame, then the texture the vertex shaders read
    // them from; the shadow casters get their own run of records, batched by shape.
    records_.clear();
    {
        std::vector<const Item*> seen;
        for (const Item& item : opaque_)
            if (item.distance >= 0) seen.push_back(&item);
        // Everything drawBatch or bindSurface sets once per call has to be compared here. The
        // colour is left out because each record carries its own, so differently tinted copies
        // still share a call.
        opaqueBatches_ = batch(seen, [](const Item& a, const Item& b) {
            return a.mesh == b.mesh && a.texture == b.texture && a.lit == b.lit && a.gloss == b.gloss &&
                   a.emission == b.emission && a.sway == b.sway && a.doubleSided == b.doubleSided &&
                   a.skinned() == b.skinned();
        });
    }
    std::vector<int> transparentRecords;
    // Runs parallel to transparent_. Water and particles are placed by a uniform and have no
    // record, hence -1.
    for (const Item& item : transparent_)
        transparentRecords.push_back(item.kind == Kind::Transparent ? addRecord(item) : -1);
    // Has to stand before the upload, or the casters' records would be missing from the texture.
    if (shadowDue_) prepareShadow(*camera);
    if (!records_.upload()) {
        Log::Error("too many objects to draw in one frame");
        // The batches would point at records that never reached the GPU, so they are dropped, and
        // -1 makes the loop below skip the blended items. Sky, water and particles need no records
        // and still appear.
        opaqueBatches_.clear();
        shadowBatches_.clear();
        transparentRecords.assign(transparentRecords.size(), -1);
    }
    // Unit 3 is the number given to u_instances. It is bound before the shadow pass, which reads
    // the same records, and stays bound for the rest of the scene.
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, records_.texture());
    glActiveTexture(GL_TEXTURE0);
    if (shadowDue_) {
        shadowPass();
        shadowReady_ = true;
    }

    // The 3D scene at the quality's share of the pixels; the composite below scales it up
    // to the whole window, and the UI is drawn over that at full size.
    const float scale = std::clamp(quality_.renderScale, 0.25f, 1.0f);
    // A 1920 by 1080 window at a scale of 0.75 gives a scene of 1440 by 810. The lower limit of 1
    // keeps a tiny window from asking for an empty texture.
    const int sceneW = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int sceneH = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    figures_.sceneWidth = sceneW;
    figures_.sceneHeight = sceneH;
    ensureTarget(scene_, sceneW, sceneH, true);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    glViewport(0, 0, sceneW, sceneH);
    glClearColor(skyLook_.horizon.r, skyLook_.horizon.g, skyLook_.horizon.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);  // the engine's meshes wind clockwise seen from the front
    glCullFace(GL_BACK);

    // Fog thickens with the view distance so that the far plane fades into the sky.
    const float fogDensity = 1.6f / std::min(farPlane, 220.0f);
    // Puts a program in use and gives it what the scene's programs share. use() comes first
    // because uniforms are set on the current program. They stay with the program, so switching
    // back to it later in the frame needs no more than use().
    auto setLighting = [&](GlProgram& p) {
        p.use();
        p.setMatrix4("u_viewProj", viewProj.data());
        p.setMatrix4("u_lightViewProj", lightViewProj_.data());
        p.set("u_time", seconds);
        p.set("u_texture", 0);
        p.set("u_shadowMap", 1);
        // Stays 0 until a map has really been drawn, so the shaders are not told to use an empty
        // texture.
        p.set("u_shadows", shadows && shadowReady_ ? 1 : 0);
        p.set("u_instances", 3);
        const float shadowTexels = static_cast<float>(std::max(1, shadowSize_));
        p.set("u_shadowTexel", 1.0f / shadowTexels);
        // Two and a half texels in world units: with an extent of 40 and 800 texels a texel is 0.1
        // wide and the offset 0.25. A coarser map gets a larger offset by itself.
        p.set("u_shadowNormalOffset", 2.5f * 2 * shadowExtent_ / shadowTexels);
        p.set("u_sunDirection", toSun_.x, toSun_.y, toSun_.z);
        p.set("u_sunColor", sunColor_.x, sunColor_.y, sunColor_.z);
        p.set("u_skyAmbient", skyLook_.skyAmbient.r, skyLook_.skyAmbient.g, skyLook_.skyAmbient.b);
        p.set("u_groundAmbient", skyLook_.groundAmbient.r, skyLook_.groundAmbient.g, skyLook_.groundAmbient.b);
        p.set("u_fogColor", skyLook_.fog.r, skyLook_.fog.g, skyLook_.fog.b);
        p.set("u_fogDensity", fogDensity);
        p.set("u_cameraPosition", eye.x, eye.y, eye.z);
        p.set("u_skyZenith", skyLook_.zenith.r, skyLook_.zenith.g, skyLook_.zenith.b);
        p.set("u_skyHorizon", skyLook_.horizon.r, skyLook_.horizon.g, skyLook_.horizon.b);
    };
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glActiveTexture(GL_TEXTURE0);

    // The skinned program only when a body is in view: its build would otherwise hold up
    // the first frame of a scene without one.
    bool anySkinned = false;
    for (const Item& item : opaque_) anySkinned = anySkinned || (item.distance >= 0 && item.skinned());
    for (const Item& item : transparent_) anySkinned = anySkinned || item.skinned();
    // Index 1 is the skinned program. It is null when no body is in view or when it would not
    // build, so users of the array test for that.
    GlProgram* const lit[2] = {litProgram(false), anySkinned ? litProgram(true) : nullptr};
    for (GlProgram* l : lit) {
        if (!l) continue;
        setLighting(*l);
        l->set("u_pointCount", static_cast<int>(points.size()));
        for (size_t i = 0; i < points.size(); ++i) {
            const Vector3 p = points[i]->transform().position();
            static const char* const positionNames[4] = {"u_pointPositionRange[0]", "u_pointPositionRange[1]",
                                                         "u_pointPositionRange[2]", "u_pointPositionRange[3]"};
            static const char* const colorNames[4] = {"u_pointColor[0]", "u_pointColor[1]", "u_pointColor[2]",
                                                      "u_pointColor[3]"};
            l->set(positionNames[i], p.x, p.y, p.z, std::max(0.01f, points[i]->range));
            const float k = points[i]->intensity;
            l->set(colorNames[i], points[i]->color.r * k, points[i]->color.g * k, points[i]->color.b * k);
        }
    }
    GlProgram* current = nullptr;
    for (const Batch& b : opaqueBatches_) {
        GlProgram* p = lit[b.item->skinned() ? 1 : 0];
        if (!p) continue;
        if (p != current) p->use(), current = p;
        drawBatch(*p, b);
    }

    Matrix4 viewRotation = view;
    // Clearing the translation leaves the camera's turning alone, as drawSky needs.
    viewRotation.at(0, 3) = viewRotation.at(1, 3) = viewRotation.at(2, 3) = 0;
    drawSky(proj * viewRotation, seconds);

    // Transparent things over the opaque scene, without writing depth.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    current = nullptr;
    const std::string waterSwitches =
        std::string(shadows ? "SJ_SHADOWS " : "") + (quality_.waterRipples ? "SJ_RIPPLES" : "");
    GlProgram* water = nullptr;
    // Goes through the items one at a time in sorted order, since grouping them by program or mesh
    // would blend near things under far ones. The price is a change of program wherever the kinds
    // alternate.
    for (size_t i = 0; i < transparent_.size(); ++i) {
        const Item& item = transparent_[i];
        // Water is looked up anew each frame because its switches follow the quality. Particles
        // have no switches, so that program is kept in a member.
        if (item.kind == Kind::Water && !water)
            water = variant("water", shaders::kWaterVertex, shaders::kWaterFragment, waterSwitches);
        if (item.kind == Kind::Particles && !particles_)
            particles_ = variant("particles", shaders::kParticleVertex, shaders::kParticleFragment, "");
        GlProgram* p = item.kind == Kind::Water       ? water
                       : item.kind == Kind::Particles ? particles_
                                                      : lit[item.skinned() ? 1 : 0];
        if (!p || (item.kind == Kind::Transparent && transparentRecords[i] < 0)) continue;
        if (p != current) {
            // The lit programs got their uniforms before the opaque batches. Water and particles
            // get theirs here, when first needed and again after each change of program.
            if (p == lit[0] || p == lit[1])
                p->use();
            else
                setLighting(*p);
            if (p == particles_) {
                p->set("u_cameraRight", cameraRight_.x, cameraRight_.y, cameraRight_.z);
                p->set("u_cameraUp", cameraUp_.x, cameraUp_.y, cameraUp_.z);
            }
            current = p;
        }
        if (item.kind == Kind::Transparent) {
            // A batch of one. Its only instance is number 0, so the stride is multiplied by
            // nothing and can be 0.
            drawBatch(*p, Batch{&item, transparentRecords[i], 1, 0});
            continue;
        }
        if (p == water) p->set("u_waveHeight", std::min(1.0f, item.scale));
        drawItem(*p, item);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // The passes that follow cover the whole target with one triangle and must not be tested
    // against the scene's depth.
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(emptyVao_);

    // Depth of field: a blurred half-size copy of the picture, mixed in away from the
    // plane in focus.
    const DepthOfField* dof = camera->GetComponent<DepthOfField>();
    // The blur program is asked for only when the quality, an enabled component and an aperture
    // above zero agree. The null pointer otherwise also picks the composite without SJ_FOCUS.
    GlProgram* const blur = quality_.depthOfField && dof && dof->isActiveAndEnabled() && dof->aperture > 0
                                ? variant("blur", shaders::kFullscreenVertex, shaders::kBlurFragment, "")
                                : nullptr;
    GlProgram* const composite =
        variant("composite", shaders::kFullscreenVertex, shaders::kCompositeFragment, blur ? "SJ_FOCUS" : "");
    const bool focus = blur && composite;
    if (focus) {
        const int hw = std::max(1, sceneW / 2), hh = std::max(1, sceneH / 2);
        ensureTarget(half_, hw, hh, false);
        ensureTarget(halfBlur_, hw, hh, false);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, half_.fbo);
        // The linear filter averages neighbouring pixels while halving, which does part of the
        // blurring cheaply.
        glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, hw, hh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        // The blur reads half_ and writes halfBlur_, since a texture cannot be sampled reliably
        // while it is being drawn into.
        glBindFramebuffer(GL_FRAMEBUFFER, halfBlur_.fbo);
        glViewport(0, 0, hw, hh);
        blur->use();
        blur->set("u_source", 0);
        blur->set("u_texel", 1.0f / static_cast<float>(hw), 1.0f / static_cast<float>(hh));
        // The radius runs from just above 1 to 4.5; an aperture of 0.5 gives 2.75.
        blur->set("u_radius", 1.0f + 3.5f * std::clamp(dof->aperture, 0.0f, 1.0f));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, half_.color);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    if (!composite) {  // logged when its build failed; the window shows the clear colour
        glBindVertexArray(0);
        glEnable(GL_DEPTH_TEST);
        return;
    }
    composite->use();
    composite->set("u_scene", 0);
    composite->set("u_blurred", 1);
    composite->set("u_depth", 2);
    composite->set("u_near", nearPlane);
    composite->set("u_far", farPlane);
    composite->set("u_focalLength", focus ? dof->focalLength : 10.0f);
    composite->set("u_focalSize", focus ? dof->focalSize : 1.0f);
    composite->set("u_saturation", 1.12f);
    composite->set("u_vignette", 0.35f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.color);
    glActiveTexture(GL_TEXTURE1);
    // Without focus the sharp picture stands in for the blurred one, so the unit holds a valid
    // texture of this frame.
    glBindTexture(GL_TEXTURE_2D, focus ? halfBlur_.color : scene_.color);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, scene_.depth);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

// Draws the scene from above into a square texture and returns its id, or 0 when not ready or when
// the program will not build. The renderer owns the texture: the next call draws over it, and a
// call with another size deletes it, so the id should not be kept. The light and background are
// those of the last draw, and the figures are left alone.
unsigned SceneRenderer::drawMap(const Vector3& eye, float metresAcross, int pixels) {
    if (!ready_) return 0;
    GlProgram* const flat = variant("map", shaders::kMapVertex, shaders::kMapFragment, "");
    if (!flat) return 0;
    GlProgram& map = *flat;
    pixels = std::clamp(pixels, 16, 512);
    const float half = 0.5f * std::max(1.0f, metresAcross);
    // Looking down with the top of the picture towards +z: east is to the right.
    const Matrix4 view = Matrix4::view(eye, Quaternion::LookRotation(Vector3::down(), Vector3::forward()));
    // The picture reaches from 0.1 to 1000 below the eye, so anything higher than the eye is left
    // out, such as a roof above it.
    const Matrix4 viewProj = Matrix4::orthographic(-half, half, -half, half, 0.1f, 1000.0f) * view;
    const Frustum box(viewProj);

    ensureTarget(mapTarget_, pixels, pixels, true);
    glBindFramebuffer(GL_FRAMEBUFFER, mapTarget_.fbo);
    glViewport(0, 0, pixels, pixels);
    glClearColor(skyLook_.groundAmbient.r, skyLook_.groundAmbient.g, skyLook_.groundAmbient.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // seen from above, a few roofs and slabs face away
    map.use();
    map.setMatrix4("u_viewProj", viewProj.data());
    map.set("u_texture", 0);
    map.set("u_sunDirection", toSun_.x, toSun_.y, toSun_.z);
    glActiveTexture(GL_TEXTURE0);

    std::vector<Item> see, through;
    if (MediaWorld* world = MediaWorld::current())
        for (Renderer* r : world->renderers()) {
            // Bodies and sprites are passed over, which also means that no record table is needed:
            // each remaining object is placed by a uniform.
            if (!r->isActiveAndEnabled() || dynamic_cast<SkinnedMeshRenderer*>(r) || dynamic_cast<SpriteRenderer*>(r))
                continue;
            const MeshFilter* mf = r->GetComponent<MeshFilter>();
            const GlMesh* gl = mf ? meshes_.get(mf->mesh) : nullptr;
            if (!gl) continue;
            const Transform& t = r->transform();
            Item item;
            item.mesh = gl;
            item.model = Matrix4::trs(t.position(), t.rotation(), t.lossyScale());
            if (!box.sees(item.model.transformPoint(gl->center), gl->radius * maxScale(t.lossyScale()))) continue;
            const auto& materials = r->sharedMaterials();
            describe(item, materials.empty() ? nullptr : materials.front().get());
            if (item.kind == Kind::Particles) continue;
            (item.kind == Kind::Opaque ? see : through).push_back(std::move(item));
        }
    auto drawFlat = [&](const Item& item) {
        map.setMatrix4("u_model", item.model.data());
        const auto nm = item.model.normalMatrix();
        map.setMatrix3("u_normalMatrix", nm.data());
        map.set("u_lit", item.lit ? 1 : 0);
        // Water is made at least three quarters opaque here, so that it reads as water and not as
        // the ground beneath it.
        map.set("u_color", item.r, item.g, item.b, item.kind == Kind::Water ? std::max(item.a, 0.75f) : item.a);
        glBindTexture(GL_TEXTURE_2D, item.texture);
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    };
    for (const Item& item : see) drawFlat(item);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // These keep the world's order instead of being sorted by height; with depth writing off, none
    // of them can hide another.
    for (const Item& item : through) drawFlat(item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return mapTarget_.color;
}

}  // namespace sj
