/*
 * Fills a run's asset library in a fixed order: generated clips, generated art, then the manifest
 * and the recipes its entries name. A manifest that fails to load ends the work before its recipes
 * are filled.
 */
#include "app/GameAssets.h"

#include <system_error>

#include "art/ArtCache.h"
#include "art/MeshCatalogue.h"
#include "art/SynthesisedClips.h"
#include "platform/media/AssetLibrary.h"

namespace sj {

GameAssetFaults prepareGameAssets(AssetLibrary& assets, const std::filesystem::path& contentDir,
                                  const std::filesystem::path& artCacheDir) {
    GameAssetFaults faults;
    registerSynthesisedClips(assets);
    ArtCache cache(artCacheDir);
    registerArtAssets(assets, &cache);
    // A content folder without a manifest has only the generated assets.
    std::error_code noManifest;
    const std::filesystem::path manifest = contentDir / "assets.json";
    // symlink_status looks at the link itself, so a dangling assets.json link counts as present
    // and is left to loadManifest.
    if (!std::filesystem::exists(std::filesystem::symlink_status(manifest, noManifest))) return faults;
    faults.manifest = assets.loadManifest(manifest);
    if (!faults.manifest.empty()) return faults;
    for (const std::string& bad : fillRecipeAssets(assets)) faults.recipes.push_back(manifest.string() + ": " + bad);
    return faults;
}

}  // namespace sj
