/*
 * Keeps a GPU copy of each mesh, keyed by the mesh's address and guarded by a weak pointer and a
 * version number. get() finds or makes the entry and uploads when the version differs; upload()
 * checks the mesh first and leaves the entry invalid if it cannot be drawn. attachParts() adds a
 * fourth vertex attribute and works only on an entry that get() has already made valid. All of
 * this, the destructor included, needs the GL context current.
 */
#include "platform/window/GlMeshCache.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/media/Mesh.h"
#include "platform/window/GlHeaders.h"

namespace sj {

GlMeshCache::~GlMeshCache() {
    for (auto& [key, e] : entries_) release(e.gl);
}

// Resetting the struct clears the names, so releasing the same mesh twice deletes nothing the
// second time.
void GlMeshCache::release(GlMesh& gl) {
    if (gl.vao) glDeleteVertexArrays(1, &gl.vao);
    if (gl.vertexBuffer) glDeleteBuffers(1, &gl.vertexBuffer);
    if (gl.indexBuffer) glDeleteBuffers(1, &gl.indexBuffer);
    if (gl.partBuffer) glDeleteBuffers(1, &gl.partBuffer);
    gl = GlMesh{};
}

const GlMesh* GlMeshCache::get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto it = entries_.find(mesh.get());
    // An address can be reused after a mesh dies, so the key alone proves nothing. The weak
    // pointer of a dead mesh locks to null and so differs from the live one.
    if (it != entries_.end() && it->second.mesh.lock() != mesh) {
        // Another mesh now lives at the old one's address.
        release(it->second.gl);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry e;
        e.mesh = mesh;
        e.version = mesh->version() + 1;  // forces the first upload
        it = entries_.emplace(mesh.get(), std::move(e)).first;
    }
    Entry& e = it->second;
    if (e.version != mesh->version()) upload(e, *mesh);
    // The pointer leads into the map's entry, so it holds until that entry is erased by prune() or
    // by a later get().
    return e.valid ? &e.gl : nullptr;
}

void GlMeshCache::upload(Entry& e, const Mesh& mesh) {
    // Recorded before the checks, so a mesh that fails them is not examined again each frame but
    // only once its version changes.
    e.version = mesh.version();
    e.valid = false;
    const size_t n = mesh.vertices.size();
    std::string problem;
    if (n == 0 || mesh.triangles.empty()) problem = "has no triangles";
    if (problem.empty() && mesh.triangles.size() % 3 != 0) problem = "has a triangle list not made of threes";
    if (problem.empty())
        for (int i : mesh.triangles)
            if (i < 0 || static_cast<size_t>(i) >= n) {
                problem = "has a vertex index out of range (" + std::to_string(i) + ")";
                break;
            }
    if (!problem.empty()) {
        // Reports go by name, so meshes sharing a name share one line in the log. An empty
        // triangle list is skipped quietly.
        if (reported_.insert(mesh.name).second && !mesh.triangles.empty())
            Log::Error("mesh '" + mesh.name + "' " + problem + ": not drawn");
        return;
    }
    // Interleaved: position, normal, uv. Missing normals point up, missing uvs are 0.
    std::vector<float> data(n * 8);
    // Starting from the first vertex rather than zero keeps the origin out of the bounds; the
    // checks above ensure that there is one.
    Vector3 lo = mesh.vertices[0], hi = mesh.vertices[0];
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh.vertices[i];
        const Vector3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
        float* d = &data[i * 8];
        d[0] = p.x, d[1] = p.y, d[2] = p.z;
        d[3] = nn.x, d[4] = nn.y, d[5] = nn.z;
        d[6] = i < mesh.uv.size() ? mesh.uv[i].x : 0;
        d[7] = i < mesh.uv.size() ? mesh.uv[i].y : 0;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    GlMesh& gl = e.gl;
    // A new version reuses the same GL names and only replaces the buffer contents.
    if (!gl.vao) {
        glGenVertexArrays(1, &gl.vao);
        glGenBuffers(1, &gl.vertexBuffer);
        glGenBuffers(1, &gl.indexBuffer);
    }
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Part bytes of an earlier version may not match the new vertices, so the stream is switched
    // off until attachParts() runs again. Meanwhile the shader reads the constant set below.
    glDisableVertexAttribArray(3);
    glVertexAttrib4f(3, 0, 0, 0, 1);
    // The index buffer binding is stored in the vertex array, so it must happen while that array
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indexBuffer);
    std::vector<unsigned> indices(mesh.triangles.begin(), mesh.triangles.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gl.indexCount = static_cast<int>(indices.size());
    gl.vertexCount = static_cast<int>(n);
    // The sphere encloses the bounding box: a box of 2 by 2 by 1 has a diagonal of 3, hence a
    // radius of 1.5. It can be larger than the tightest sphere.
    gl.center = (lo + hi) * 0.5f;
    gl.radius = (hi - lo).magnitude() * 0.5f;
    // Makes the next attachParts() send its bytes again.
    gl.partsUploaded = nullptr;
    e.valid = true;
}

bool GlMeshCache::attachParts(const std::shared_ptr<Mesh>& mesh, const std::vector<std::uint8_t>& parts) {
    auto it = entries_.find(mesh.get());
    if (it == entries_.end() || !it->second.valid) return false;
    GlMesh& gl = it->second.gl;
    // Four bytes for each vertex: a mesh of 100 vertices takes exactly 400.
    if (parts.size() != static_cast<size_t>(gl.vertexCount) * 4) return false;
    if (gl.partsUploaded == &parts) return true;
    if (!gl.partBuffer) glGenBuffers(1, &gl.partBuffer);
    glBindVertexArray(gl.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl.partBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(parts.size()), parts.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(3);
    // Not normalised, so a byte of 7 reaches the shader as 7.0 and not as 7/255.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_FALSE, 4, reinterpret_cast<void*>(0));
    glBindVertexArray(0);
    gl.partsUploaded = &parts;
    return true;
}

// Mesh owners do not tell the cache when a mesh dies, so GPU memory of dead meshes stays in use
// until this runs or their address is reused.
void GlMeshCache::prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second.gl);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sj
