#pragma once
// Stand-ins for the meshes that the crocodile, people, animal and effect templates name,
// for builds whose mesh generators are not in yet. Each stand-in carries its own name as
// its recipe and no triangles: headless play needs only the names; drawing needs the real
// generated meshes.
//
// Only names missing from the library are added, so real meshes, once generated, are never
// replaced. This is the one place that lists them; remove it when the generators register
// these names themselves.
#include <string>
#include <vector>

namespace sj {

class AssetLibrary;

struct CreaturePlaceholderMeshes {
    static const std::vector<std::string>& names();
    // Adds the stand-ins whose names the library lacks; returns how many were added.
    static int addMissing(AssetLibrary& library);
};

}  // namespace sj
