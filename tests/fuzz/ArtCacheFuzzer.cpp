// The generated-art cache of the data folder, as damage or a hostile hand leaves it. The
// input is fed twice: as the whole file, and as the payloads of the two entries a run of
// this target asks for (a small picture and a small mesh) under their right keys and check
// sums, so the decoders behind the check sum are reached too. Whatever comes in, the
// asset that comes out is whole: a picture of its stated size, a mesh whose triangles
// index its own vertices.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "art/ArtCache.h"
#include "platform/media/Mesh.h"
#include "platform/media/Texture2D.h"

namespace {

void put(std::string& out, std::uint64_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

void entry(std::string& file, std::uint64_t key, std::string_view payload) {
    put(file, key);
    put(file, payload.size());
    put(file, sj::ArtCache::checkSum(payload));
    file.append(payload);
}

void check(sj::ArtCache& cache) {
    sj::Texture2D picture("textures/white");
    if (!cache.paint(picture, "white")) std::abort();
    if (picture.pixels().size() != static_cast<size_t>(picture.width()) * picture.height() * 4 || picture.width() <= 0)
        std::abort();
    sj::Mesh mesh("meshes/quad");
    if (!cache.build(mesh, "quad")) std::abort();
    if (mesh.vertices.empty() || mesh.triangles.size() % 3 != 0) std::abort();
    if (!mesh.normals.empty() && mesh.normals.size() != mesh.vertices.size()) std::abort();
    if (!mesh.uv.empty() && mesh.uv.size() != mesh.vertices.size()) std::abort();
    for (int i : mesh.triangles)
        if (i < 0 || static_cast<size_t>(i) >= mesh.vertices.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    {
        sj::ArtCache cache({});  // no folder: nothing is written
        cache.readFrom(input);
        check(cache);
    }
    // The first byte splits the rest into the picture's payload and the mesh's.
    if (size == 0) return 0;
    const std::string_view rest = input.substr(1);
    const size_t cut = std::min(rest.size(), static_cast<size_t>(data[0]) * rest.size() / 255);
    std::string file("SJART\0\0\1", 8);
    entry(file, sj::ArtCache::keyOf("texture", "white"), rest.substr(0, cut));
    entry(file, sj::ArtCache::keyOf("mesh", "quad"), rest.substr(cut));
    sj::ArtCache cache({});
    cache.readFrom(file);
    check(cache);
    return 0;
}
