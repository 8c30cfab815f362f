#pragma once
// The assets every scene of a run shares: the synthesised clips, the generated meshes,
// skins and materials, then the content folder's own list (assets.json), whose recipe
// entries are filled from the same generators.
#include <filesystem>
#include <string>
#include <vector>

namespace sj {

class AssetLibrary;

struct GameAssetFaults {
    std::vector<std::string> manifest;  // a bad assets.json: the game cannot start
    std::vector<std::string> recipes;   // entries whose recipe no generator knows
};

// `artCacheDir`: where the generated art of earlier runs is kept (empty: made afresh).
GameAssetFaults prepareGameAssets(AssetLibrary& assets, const std::filesystem::path& contentDir,
                                  const std::filesystem::path& artCacheDir = {});

}  // namespace sj
