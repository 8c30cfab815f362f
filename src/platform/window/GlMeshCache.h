#pragma once
// Meshes on the GPU: one vertex array per mesh, uploaded on first use and again whenever
// the mesh's version changes. A rigged body's part bytes are a second buffer of the
// same vertex array. Entries of meshes that no longer exist are dropped by prune().
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Vector3.h"

namespace sj {

class Mesh;

struct GlMesh {
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0, partBuffer = 0;
    int indexCount = 0;
    int vertexCount = 0;
    Vector3 center;  // bounding sphere in the mesh's own space
    float radius = 0;
    const std::vector<std::uint8_t>* partsUploaded = nullptr;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The uploaded mesh, or null for one that cannot be drawn (no triangles, indices out of
    // range: reported once per mesh in the log).
    const GlMesh* get(const std::shared_ptr<Mesh>& mesh);
    // Attaches the part bytes of a rigged body (four per vertex); false if they do not fit.
    bool attachParts(const std::shared_ptr<Mesh>& mesh, const std::vector<std::uint8_t>& parts);
    void prune();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        unsigned version = 0;
        bool valid = false;
        GlMesh gl;
    };
    void upload(Entry& e, const Mesh& mesh);
    static void release(GlMesh& gl);

    std::unordered_map<const Mesh*, Entry> entries_;
    std::set<std::string> reported_;
};

}  // namespace sj
