#pragma once
// Triangles for drawing: positions, normals and texture coordinates per vertex, and three
// vertex indices per triangle. Procedural meshes carry a recipe name and are filled by
// the code that generates them (drawing needs them, headless play does not).
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/media/Asset.h"

namespace sj {

class Mesh : public Asset {
public:
    static constexpr const char* kKindName = "mesh";

    using Asset::Asset;

    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    std::string recipe;

    // Call after changing the data, so drawing code uploads it again.
    void markChanged() { ++version_; }
    unsigned version() const { return version_; }

private:
    unsigned version_ = 0;
};

}  // namespace sj
