#pragma once
// Draws the running scene as the main camera sees it: lit and shaded meshes with the
// sun's shadows, fog, the sky of the scene's sky material, transparent animated water,
// particles and sprites, then the camera's depth of field and a light colour grade.
// Every active renderer of the media world is drawn with its own materials; transparent
// ones go last, in rising sorting order and from far to near within one order.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/window/BodyPoser.h"
#include "platform/window/GlInstanceTable.h"
#include "platform/window/GlMeshCache.h"
#include "platform/window/GlProgram.h"
#include "platform/window/GlTextureCache.h"
#include "platform/window/GraphicsQuality.h"
#include "platform/window/Matrix4.h"
#include "platform/window/SkyLook.h"

namespace sj {

class Camera;
class Material;
class Renderer;
class Sprite;

struct RenderFigures {
    int drawCalls = 0;        // of the camera's view: one per batch of alike objects
    int shadowDrawCalls = 0;  // of the sun's shadow map, on the frames it is redrawn
    int instances = 0;        // objects those view draw calls drew
    long triangles = 0;       // in the camera's view (after culling), shadow pass not counted
    int shadowCasters = 0;
    int culled = 0;
    int sceneWidth = 0, sceneHeight = 0;  // pixels the 3D scene was drawn at, before scaling up
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds the program of the quality set now (needs the GL context current); every
    // other program and the offscreen targets are made on first use.
    bool init(std::string& error);
    // Builds every program of every quality now; names those the driver refuses ("" when
    // all build). For tests and for checking a driver.
    std::string buildEveryVariant();
    void setBodyPoser(BodyPoser poser) { poser_ = std::move(poser); }
    // What the drawing may cost (render scale, shadows, depth of field, water); takes
    // effect with the next frame.
    void setQuality(const QualitySettings& quality) { quality_ = quality; }
    const QualitySettings& quality() const { return quality_; }
    // Objects that share a mesh and a look are drawn with one instanced call (on by
    // default); off, each is drawn on its own, which shows the same picture.
    void setBatching(bool on) { batching_ = on; }

    // Draws into the default framebuffer, `width` x `height` pixels; `seconds` drives the
    // water, wind and particles (unscaled, so they keep moving in a paused game).
    void draw(int width, int height, float seconds);
    const RenderFigures& figures() const { return figures_; }

    // Draws the map of the HUD: the scene seen straight down from `eye`, north up,
    // `metresAcross` wide, into a `pixels` x `pixels` texture (at most 512) that it
    // returns (0 before init). Flat sun shading; no sky, shadows, particles or bodies
    // (the HUD marks those).
    unsigned drawMap(const Vector3& eye, float metresAcross, int pixels);

private:
    enum class Kind { Opaque, Transparent, Water, Particles };
    struct Item {
        const GlMesh* mesh = nullptr;
        Matrix4 model;
        const Material* material = nullptr;
        Kind kind = Kind::Opaque;
        unsigned texture = 0;
        float r = 1, g = 1, b = 1, a = 1;
        bool lit = true;
        float gloss = 0, emission = 0, sway = 0;
        int sortingOrder = 0;
        float distance = 0;
        float scale = 1;
        bool castsShadow = true;
        bool doubleSided = false;
        std::vector<std::array<float, 16>> parts;
        bool skinned() const { return !parts.empty(); }
    };
    // Alike objects drawn by one call: their records follow one another in the table.
    struct Batch {
        const Item* item = nullptr;  // the first; the others share its mesh and look
        int first = 0, count = 0, stride = 0;
    };
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };

    void collect(const Camera& camera, const Matrix4& viewProj);
    void addRendererItems(Renderer& r, const Vector3& cameraPosition, const Matrix4& viewProj);
    bool pose(Renderer& r, const std::shared_ptr<Mesh>& mesh, const GlMesh& gl, Item& item);
    std::shared_ptr<Mesh> spriteQuad(const std::shared_ptr<Sprite>& sprite);
    void describe(Item& item, const Material* m);
    // Lays the records of `items` out batch by batch (alike ones together when batching,
    // in the order the items come) and returns the batches.
    template <class Alike>
    std::vector<Batch> batch(const std::vector<const Item*>& items, Alike alike);
    int addRecord(const Item& item);
    void prepareShadow(const Camera& camera);
    void shadowPass();
    // The lit program of the quality set, or null when neither it nor the simplest look builds.
    GlProgram* litProgram(bool skinned);
    std::string litSwitches(bool skinned) const;
    void drawBatch(GlProgram& p, const Batch& b);
    void drawItem(GlProgram& p, const Item& item);
    void bindSurface(const Item& item);
    // A program for `switches` (SceneShaders.h), built on first use; null if it fails.
    GlProgram* variant(const char* name, const char* vertex, const char* fragment, const std::string& asked);
    void drawSky(const Matrix4& viewRotationProj, float seconds);
    void ensureTarget(Target& t, int width, int height, bool withDepth);
    void releaseTarget(Target& t);
    void ensureShadowMap(int size);

    GlProgram* particles_ = nullptr;  // one of variants_, once a particle system was drawn
    std::map<std::string, std::unique_ptr<GlProgram>> variants_;
    std::map<std::string, bool> variantFailed_;
    GlInstanceTable records_;
    std::vector<Batch> opaqueBatches_, shadowBatches_;
    bool batching_ = true;
    bool shadowDue_ = false;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    BodyPoser poser_;
    Target scene_, half_, halfBlur_, mapTarget_;
    unsigned shadowFbo_ = 0, shadowMap_ = 0;
    int shadowSize_ = 0;  // of the shadow map made; the quality asks for its own
    QualitySettings quality_;
    float shadowExtent_ = 26;
    unsigned emptyVao_ = 0;
    Matrix4 lightViewProj_;
    Vector3 toSun_, sunColor_;
    Vector3 cameraRight_, cameraUp_;
    SkyLook skyLook_;
    std::vector<Item> opaque_, transparent_;
    struct SpriteMesh {
        std::weak_ptr<Sprite> sprite;
        std::shared_ptr<Mesh> mesh;
        float key[7] = {};
    };
    std::unordered_map<const Sprite*, SpriteMesh> spriteMeshes_;
    RenderFigures figures_;
    long frame_ = 0;
    bool shadowReady_ = false;
    bool ready_ = false;
};

}  // namespace sj
