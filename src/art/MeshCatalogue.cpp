/*
 * Maps recipe names to the functions that generate meshes and fills an asset library with meshes,
 * textures and materials. registerArtAssets() makes everything up front, spreading the work over
 * threads and then adding the results one by one, with materials last because they look their
 * textures up by name. fillRecipeAssets() serves assets that are already in the library but hold
 * no data yet, and reports those it cannot fill. Both rest on the same table of builders, so a
 * recipe added there is known to buildMesh() and meshRecipes() too.
 */
#include "art/MeshCatalogue.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "art/ArtCache.h"
#include "art/ArtThreads.h"
#include "art/MeshBoar.h"
#include "art/MeshBeachProps.h"
#include "art/MeshCrocodile.h"
#include "art/MeshHuman.h"
#include "art/MeshParticles.h"
#include "art/MeshQuadruped.h"
#include "art/MeshScenery.h"
#include "art/MeshStreet.h"
#include "art/MeshTextures.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/Material.h"
#include "platform/media/Mesh.h"
#include "platform/media/Texture2D.h"

namespace sj {
namespace {

// Built on first use. The keys are views of string literals, so they stay valid for the whole run,
// and the map keeps them sorted, which gives meshRecipes() its name order.
const std::map<std::string_view, void (*)(Mesh&)>& meshBuilders() {
    static const std::map<std::string_view, void (*)(Mesh&)> r = {
        {"crocodile", &buildCrocodile}, {"human", &buildHuman},   {"bigcat", &buildBigCat},
        {"deer", &buildDeer},           {"beach", &buildBeach},   {"water", &buildWater},
        {"grass", &buildGrass},         {"palm", &buildPalm},     {"rock", &buildRock},
        {"hut", &buildHut},             {"city_block", &buildCityBlock}, {"boat", &buildBoat},
        {"coin", &buildCoin},           {"blood", &buildBlood},   {"splash", &buildSplash},
        {"bubbles", &buildBubbles},     {"sparkle", &buildSparkle}, {"cube", &buildCube},
        {"quad", &buildQuad},           {"sphere", &buildSphere}, {"boar", &buildBoar},
        {"towel", &buildTowel},         {"umbrella", &buildUmbrella}, {"finish_flag", &buildFinishFlag},
        {"confetti", &buildConfetti},
        {"street", &buildStreet},       {"car", &buildCar},       {"island", &buildIsland}};
    return r;
}

// `name` is the full library name, while `texture` is a bare recipe that gets its "textures/"
// prefix on lookup; null means the material has no texture.
struct MaterialEntry {
    const char* name;
    const char* shader;
    const char* texture;
    Color color;
};

// Entries may share a texture and differ in colour, as the four car materials do. A texture named
// here must be among textureRecipes(), since only those are in place when the materials are made.
constexpr MaterialEntry kMaterials[] = {
    {"materials/crocodile", "Standard (Specular)", "croc_green", {1, 1, 1, 1}},
    {"materials/tiger", "Standard", "tiger", {1, 1, 1, 1}},
    {"materials/lion", "Standard", "lion", {1, 1, 1, 1}},
    {"materials/deer", "Standard", "deer_spotted", {1, 1, 1, 1}},
    {"materials/boar", "Standard", "deer_plain", {0.46f, 0.36f, 0.3f, 1}},  // the deer's coat, darkened
    {"materials/human_tourist", "Standard", "human_tourist", {1, 1, 1, 1}},
    {"materials/human_lifeguard", "Standard", "human_lifeguard", {1, 1, 1, 1}},
    {"materials/human_local", "Standard", "human_local", {1, 1, 1, 1}},
    {"materials/human_swimmer", "Standard", "human_swimmer", {1, 1, 1, 1}},
    {"materials/sand", "Standard", "sand", {1, 1, 1, 1}},
    {"materials/grass", "Nature/Grass", "grass", {1, 1, 1, 1}},
    {"materials/palm", "Nature/Leaves", "palm", {1, 1, 1, 1}},
    {"materials/rock", "Standard", "rock", {1, 1, 1, 1}},
    {"materials/hut", "Standard", "hut", {1, 1, 1, 1}},
    {"materials/city", "Standard", "city", {1, 1, 1, 1}},
    {"materials/boat", "Standard (Double Sided)", "boat", {1, 1, 1, 1}},
    {"materials/street", "Standard", "street", {1, 1, 1, 1}},
    {"materials/asphalt", "Standard", "white", {0.24f, 0.24f, 0.26f, 1}},
    {"materials/car_red", "Standard (Specular)", "street", {0.85f, 0.12f, 0.1f, 1}},
    {"materials/car_blue", "Standard (Specular)", "street", {0.15f, 0.3f, 0.8f, 1}},
    {"materials/car_yellow", "Standard (Specular)", "street", {0.95f, 0.78f, 0.15f, 1}},
    {"materials/car_white", "Standard (Specular)", "street", {0.95f, 0.95f, 0.95f, 1}},
    {"materials/coin", "Standard (Specular Glow)", "coin", {1, 1, 1, 1}},
    {"materials/water", "Water", "water", {0.05f, 0.36f, 0.46f, 0.74f}},
    {"materials/blood", "Particles/Blood", nullptr, {0.62f, 0.03f, 0.03f, 0.92f}},
    {"materials/splash", "Particles/Splash", nullptr, {0.92f, 0.97f, 1.0f, 0.8f}},
    {"materials/bubbles", "Particles/Bubbles", nullptr, {0.85f, 0.95f, 1.0f, 0.6f}},
    {"materials/sparkle", "Particles/Sparkle", nullptr, {1.0f, 0.88f, 0.35f, 0.95f}},
    {"materials/sky_day", "Skybox/Procedural", nullptr, {0.2f, 0.47f, 0.9f, 1}},
    {"materials/sky_evening", "Skybox/Procedural", nullptr, {0.85f, 0.5f, 0.32f, 1}},
    {"materials/sky_sunset", "Skybox/Panoramic", "sky_sunset", {1, 1, 1, 1}},
    {"materials/sky_night", "Skybox/Procedural", nullptr, {0.03f, 0.05f, 0.14f, 1}},
};

}  // namespace

// Takes the bare recipe, "palm" and not "meshes/palm". An unknown one leaves the mesh untouched.
bool buildMesh(Mesh& mesh, std::string_view recipe) {
    auto it = meshBuilders().find(recipe);
    if (it == meshBuilders().end()) return false;
    it->second(mesh);
    return true;
}

// The list is made once and returned by reference, so callers may keep both it and its views.
const std::vector<std::string_view>& meshRecipes() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const auto& [name, build] : meshBuilders()) n.push_back(name);
        return n;
    }();
    return names;
}

void registerArtAssets(AssetLibrary& library, ArtCache* cache) {
    // A map cannot be indexed, so its entries are copied into a vector where job i finds its
    // builder directly.
    const std::vector<std::pair<std::string_view, void (*)(Mesh&)>> builders(meshBuilders().begin(),
                                                                              meshBuilders().end());
    const std::vector<std::string_view>& paintings = textureRecipes();
    std::vector<std::shared_ptr<Mesh>> meshes;
    // All objects are created before the threads start; each job then fills only its own one, and
    // the vectors no longer change.
    for (const auto& builder : builders) meshes.push_back(std::make_shared<Mesh>("meshes/" + std::string(builder.first)));
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (std::string_view recipe : paintings)
        textures.push_back(std::make_shared<Texture2D>("textures/" + std::string(recipe)));
    // Every recipe comes out the same on any thread, so they are made a few at once; the
    // library gets them in the catalogue's order.
    forEachOnThreads(meshes.size() + textures.size(), [&](std::size_t i) {
        // One index range covers both kinds: with 28 meshes, jobs 0 to 27 build meshes and job 30
        // paints texture 2. Builders may run at the same time, so any state they share, such as
        // the rig registry buildCrocodile() writes to, has to cope with that.
        if (i < meshes.size()) {
            const auto& [recipe, build] = builders[i];
            if (cache)
                cache->build(*meshes[i], recipe);
            else
                build(*meshes[i]);
            return;
        }
        const std::size_t t = i - meshes.size();
        if (cache)
            cache->paint(*textures[t], paintings[t]);
        else
            paintTexture(*textures[t], paintings[t]);
    });
    // Runs after the parallel part, so the library is filled in a fixed order whichever job
    // finished first.
    for (const auto& mesh : meshes) library.add(mesh);
    for (const auto& texture : textures) library.add(texture);
    for (const MaterialEntry& e : kMaterials) {
        auto m = std::make_shared<Material>(e.name);
        m->shader = e.shader;
        m->color = e.color;
        // Depends on the textures having been added just above.
        if (e.texture) m->mainTexture = library.find<Texture2D>("textures/" + std::string(e.texture));
        library.add(m);
    }
    // Saved last, once every mesh and texture has passed through the cache.
    if (cache) cache->save();
}

// Data that is already there is never overwritten, so a second call leaves filled meshes alone.
std::vector<std::string> fillRecipeAssets(AssetLibrary& library) {
    std::vector<std::string> problems;
    for (const auto& mesh : library.all<Mesh>()) {
        if (!mesh->vertices.empty()) continue;
        // An empty recipe is tested first, so buildMesh() sees only real names; both failures end
        // in the report below.
        if (!mesh->recipe.empty() && buildMesh(*mesh, mesh->recipe)) continue;
        // Nothing to draw: the name goes, so a scene that names it is refused at load
        // instead of showing nothing.
        problems.push_back("mesh '" + mesh->name + "': " +
                           (mesh->recipe.empty() ? std::string("needs a recipe")
                                                 : "no mesh recipe '" + mesh->recipe + "' in the art catalogue"));
        library.remove<Mesh>(mesh->name);
    }
    for (const auto& texture : library.all<Texture2D>())
        if (!texture->recipe.empty() && texture->recipe != "painted") {
            // Blank means that every byte equals the first one. A texture without pixels counts as
            // blank as well, and front() is then never reached; a plain red one with bytes 255, 0,
            // 0, 255 does not.
            bool blank = true;
            for (std::uint8_t p : texture->pixels())
                if (p != texture->pixels().front()) {
                    blank = false;
                    break;
                }
            // A texture with an unknown recipe is reported but, unlike a mesh, stays in the
            // library.
            if (blank && !paintTexture(*texture, texture->recipe))
                problems.push_back("texture '" + texture->name + "': no texture recipe '" + texture->recipe +
                                   "' in the art catalogue");
        }
    return problems;
}

}  // namespace sj
