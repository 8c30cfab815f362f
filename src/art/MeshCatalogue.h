#pragma once
// Every generated mesh, texture and material of the game, by the names scene files use:
//   meshes/crocodile, meshes/human, meshes/bigcat, meshes/deer, meshes/beach, meshes/water,
//   meshes/grass, meshes/palm, meshes/rock, meshes/hut, meshes/city_block, meshes/boat,
//   meshes/coin, meshes/blood, meshes/splash, meshes/bubbles, meshes/sparkle, meshes/cube,
//   meshes/quad, meshes/sphere, meshes/towel, meshes/umbrella, meshes/finish_flag,
//   meshes/confetti;
//   textures/<recipe> for every recipe of MeshTextures.h;
//   materials/crocodile (skin croc_green), materials/tiger, materials/lion,
//   materials/deer (deer_spotted), materials/human_tourist, materials/human_lifeguard,
//   materials/human_local, materials/human_swimmer, materials/sand, materials/grass,
//   materials/palm, materials/rock, materials/hut, materials/city, materials/boat,
//   materials/coin, materials/water, materials/blood, materials/splash,
//   materials/bubbles, materials/sparkle, and the skies materials/sky_day,
//   materials/sky_evening, materials/sky_sunset (a panorama), materials/sky_night.
// The skins of an animal are its textures: crocodile croc_green, croc_brown, croc_albino;
// big cat tiger, lion; deer deer_spotted, deer_plain.
#include <string>
#include <string_view>
#include <vector>

namespace sj {

class ArtCache;
class AssetLibrary;
class Mesh;

// Adds (or replaces) all of them in the library: about 40 ms in a release build when
// they are made, a few when `cache` holds them from an earlier run.
void registerArtAssets(AssetLibrary& library, ArtCache* cache = nullptr);
// Fills a mesh by its recipe ("crocodile", "palm", ...); false for an unknown recipe.
bool buildMesh(Mesh& mesh, std::string_view recipe);
// Every mesh recipe, in name order.
const std::vector<std::string_view>& meshRecipes();
// Fills every mesh and texture of the library that has a known recipe but no data yet
// (those listed in a manifest by recipe). A mesh left without data (no recipe, or one the
// catalogue lacks) is taken out of the library, so scenes naming it fail to load; returns
// one line per such mesh and per texture whose recipe is unknown.
std::vector<std::string> fillRecipeAssets(AssetLibrary& library);

}  // namespace sj
