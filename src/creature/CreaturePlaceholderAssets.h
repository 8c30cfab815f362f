#pragma once
// Stand-ins for the meshes and sounds that the crocodile, people, animal and effect
// templates name, for builds whose mesh and sound generators are not in yet. Every
// stand-in carries its own name as its recipe and no data: headless play needs only the
// names (and a sound's length); drawing and mixing need the real generators.
//
// Only names missing from the library are added, so the real assets, once generated,
// are never replaced. This is the one place that lists them; remove it when the
// generators register these names themselves.
#include <string>
#include <vector>

namespace sj {

class AssetLibrary;

struct CreaturePlaceholderAssets {
    static const std::vector<std::string>& meshNames();
    static const std::vector<std::string>& soundNames();
    // Adds the stand-ins whose names the library lacks; returns how many were added.
    static int addMissing(AssetLibrary& library);
};

}  // namespace sj
