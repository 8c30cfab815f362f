/*
 * Keeps generated textures and meshes in memory and in one file, so that art is made only when no
 * usable entry exists. paint() and build() hash the recipe to a key and hand readOrMake() two
 * callbacks, one that decodes a payload and one that makes the art and encodes it. The file is
 * read at the first lookup and written back by save(). Entries, counters and flags are shared
 * under one mutex, which is released while art is decoded or made. Decoding checks sizes and
 * counts before the data is used.
 */
#include "art/ArtCache.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>
#include <type_traits>
#include <vector>

#include "art/MeshCatalogue.h"
#include "art/MeshTextures.h"
#include "platform/core/Log.h"
#include "platform/media/Mesh.h"
#include "platform/media/Texture2D.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/FileOps.h"

namespace sj {
namespace {

// Payloads copy these arrays byte for byte, so padding or an extra member would break the format.
static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(Vector2) == 2 * sizeof(float),
              "mesh arrays are stored as plain floats");
static_assert(std::is_trivially_copyable_v<Vector3> && std::is_trivially_copyable_v<Vector2>);

constexpr char kMagic[8] = {'S', 'J', 'A', 'R', 'T', '\0', '\0', '\1'};
// Far above any generated asset: a header that claims more is damage.
constexpr std::uint64_t kMaxPayload = 64ull << 20;
// Bounds the pixel allocation in readTexture: 4096 x 4096 x 4 bytes is 64 MiB.
constexpr std::uint32_t kMaxSide = 4096;
constexpr std::uint32_t kMaxCount = 4u << 20;

// 64-bit FNV-1a, a word at a time: the key of an entry and the check sum of its payload.
class ArtHash {
public:
    // Takes whole words through memcpy, so the data needs no alignment, then the tail byte by
    // byte. 20 bytes give two words, four single bytes and the size. Mixing in the size keeps
    // neighbouring fields apart: "ab" then "c" does not feed the same sequence as "a" then "bc".
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            mix(w);
        }
        for (; i < size; ++i) mix(p[i]);
        mix(size);
    }
    void text(std::string_view s) { bytes(s.data(), s.size()); }
    void number(std::uint64_t v) { mix(v); }
    std::uint64_t value() const { return value_; }

private:
    void mix(std::uint64_t w) {
        value_ ^= w;
        value_ *= 0x100000001b3ull;
        // Multiplying carries changes only towards the higher bits; this brings some of them back
        // down.
        value_ ^= value_ >> 29;
    }
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

// Any change to these inputs or their order gives every asset a new key. Entries under old keys
// are then no longer found, and are left out at the next write.
std::uint64_t entryKey(std::string_view kind, std::string_view recipe) {
    ArtHash h;
    h.text("snapjaw generated art");
    h.number(ArtCache::kArtVersion);
    h.text(kind);
    h.text(recipe);
    // Blank inputs only: the recipe's own size, an empty mesh.
    h.number(sizeof(Vector3));
    return h.value();
}

// Bytes go in as they lie in memory, so the file follows the machine's own byte order.
void put(std::string& out, const void* data, std::size_t size) { out.append(static_cast<const char*>(data), size); }
void putU32(std::string& out, std::uint32_t v) { put(out, &v, sizeof v); }

// Reads the payload front to back; every read is checked against what is left.
class PayloadReader {
public:
    explicit PayloadReader(const std::string& p) : p_(p) {}
    bool u32(std::uint32_t& v) { return raw(&v, sizeof v); }
    bool raw(void* out, std::size_t size) {
        // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + size could
        // overflow.
        if (size > p_.size() - at_) return false;
        std::memcpy(out, p_.data() + at_, size);
        at_ += size;
        return true;
    }
    template <class T>
    bool array(std::vector<T>& out, std::uint32_t count) {
        // Checked before resize, so a damaged count cannot cause a huge allocation. The product is
        // taken in 64 bits.
        if (count > kMaxCount || static_cast<std::uint64_t>(count) * sizeof(T) > p_.size() - at_) return false;
        out.resize(count);
        return count == 0 || raw(out.data(), count * sizeof(T));
    }
    bool atEnd() const { return at_ == p_.size(); }

private:
    const std::string& p_;
    std::size_t at_ = 0;
};

std::string texturePayload(const Texture2D& t) {
    std::string out;
    putU32(out, static_cast<std::uint32_t>(t.width()));
    putU32(out, static_cast<std::uint32_t>(t.height()));
    put(out, t.pixels().data(), t.pixels().size());
    return out;
}

bool readTexture(const std::string& payload, Texture2D& t) {
    PayloadReader in(payload);
    std::uint32_t w = 0, h = 0;
    if (!in.u32(w) || !in.u32(h) || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    // Bytes left over mean the size and the pixels disagree, so they refuse the entry too.
    if (!in.raw(rgba.data(), rgba.size()) || !in.atEnd()) return false;
    return t.SetPixelData(static_cast<int>(w), static_cast<int>(h), std::move(rgba));
}

// The four counts come first, then the arrays in the same order; readMesh must be changed along
// with this.
std::string meshPayload(const Mesh& m) {
    std::string out;
    putU32(out, static_cast<std::uint32_t>(m.vertices.size()));
    putU32(out, static_cast<std::uint32_t>(m.normals.size()));
    putU32(out, static_cast<std::uint32_t>(m.uv.size()));
    putU32(out, static_cast<std::uint32_t>(m.triangles.size()));
    put(out, m.vertices.data(), m.vertices.size() * sizeof(Vector3));
    put(out, m.normals.data(), m.normals.size() * sizeof(Vector3));
    put(out, m.uv.data(), m.uv.size() * sizeof(Vector2));
    put(out, m.triangles.data(), m.triangles.size() * sizeof(int));
    return out;
}

// A mesh that passed its check sum is still looked over: drawing code trusts the indices.
bool readMesh(const std::string& payload, Mesh& m) {
    PayloadReader in(payload);
    std::uint32_t nv = 0, nn = 0, nu = 0, nt = 0;
    if (!in.u32(nv) || !in.u32(nn) || !in.u32(nu) || !in.u32(nt)) return false;
    // Normals and texture coordinates are either absent or one per vertex. With 4 vertices, 0
    // normals, 4 coordinates and 6 indices pass; 3 normals or 7 indices do not.
    if (nv == 0 || (nn != 0 && nn != nv) || (nu != 0 && nu != nv) || nt % 3 != 0) return false;
    // Filled on the side, so a refused payload leaves m as it was and the make step still starts
    // from an empty mesh.
    Mesh got;
    if (!in.array(got.vertices, nv) || !in.array(got.normals, nn) || !in.array(got.uv, nu) ||
        !in.array(got.triangles, nt) || !in.atEnd())
        return false;
    for (int i : got.triangles)
        if (i < 0 || static_cast<std::uint32_t>(i) >= nv) return false;
    m.vertices = std::move(got.vertices);
    m.normals = std::move(got.normals);
    m.uv = std::move(got.uv);
    m.triangles = std::move(got.triangles);
    m.markChanged();
    return true;
}

}  // namespace

ArtCache::ArtCache(std::filesystem::path dir) : dir_(std::move(dir)) {}

// Other threads must be done with the cache by now.
ArtCache::~ArtCache() { save(); }

std::filesystem::path ArtCache::file() const { return dir_ / "generated-art.cache"; }

std::uint64_t ArtCache::keyOf(std::string_view kind, std::string_view recipe) { return entryKey(kind, recipe); }

std::uint64_t ArtCache::checkSum(std::string_view bytes) {
    ArtHash h;
    h.bytes(bytes.data(), bytes.size());
    return h.value();
}

// Runs with the mutex held, from find(). loaded_ is set first, so a missing or damaged file is not
// tried again at each lookup.
void ArtCache::load() {
    loaded_ = true;
    std::error_code ec;
    const auto path = file();
    // symlink_status does not follow links, so a link counts as no file, just like a missing one,
    // and is not counted as refused.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) return;
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec || fileSize > kMaxPayload * 4) {
        ++counts_.refused;
        return;
    }
    std::string bytes(fileSize, '\0');
    std::ifstream in(path, std::ios::binary);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        ++counts_.refused;
        return;
    }
    readFrom(bytes);
}

void ArtCache::readFrom(std::string_view bytes) {
    loaded_ = true;
    // Entries one after another; a header that does not hold up ends the reading (what
    // came before it still counts, each entry with its own check sum).
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        ++counts_.refused;
        return;
    }
    std::size_t at = sizeof kMagic;
    while (at < bytes.size()) {
        std::uint64_t key = 0, size = 0, sum = 0;
        // An entry header is three 8-byte numbers: key, size and check sum. A file with a single
        // 100-byte payload is 8 + 24 + 100 = 132 bytes long.
        if (bytes.size() - at < 24) {
            ++counts_.refused;
            return;
        }
        std::memcpy(&key, bytes.data() + at, 8);
        std::memcpy(&size, bytes.data() + at + 8, 8);
        std::memcpy(&sum, bytes.data() + at + 16, 8);
        at += 24;
        // Without a believable size the next entry cannot be located, so reading stops here.
        if (size > kMaxPayload || size > bytes.size() - at) {
            ++counts_.refused;
            return;
        }
        std::string payload(bytes.substr(at, size));
        at += size;
        // The size held up, so at already points to the next entry and only this one is skipped.
        if (checkSum(payload) != sum) {
            ++counts_.refused;
            continue;
        }
        // If a key occurs twice, the later entry wins. used stays false until a reader accepts the
        // payload.
        entries_[key].payload = std::move(payload);
    }
}

// Call with the mutex held: it may load the file and it looks into the shared map.
const std::string* ArtCache::find(std::uint64_t key) {
    if (!loaded_ && !dir_.empty()) load();
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second.payload;
}

void ArtCache::store(std::uint64_t key, std::string payload) {
    Entry& e = entries_[key];
    e.payload = std::move(payload);
    e.used = true;
    dirty_ = true;
}

// Returns true as well when there is nothing to write or no folder to write to.
bool ArtCache::save() {
    std::lock_guard lock(mutex_);
    if (!dirty_ || dir_.empty()) return true;
    // Cleared before the write, so after a failure the destructor does not try again unless
    // something new was stored.
    dirty_ = false;
    std::string bytes(kMagic, sizeof kMagic);
    for (const auto& [key, e] : entries_) {
        if (!e.used) continue;
        const std::uint64_t size = e.payload.size(), sum = checkSum(e.payload);
        put(bytes, &key, 8);
        put(bytes, &size, 8);
        put(bytes, &sum, 8);
        bytes += e.payload;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const auto path = file();
    removeStaleTempFiles(path);
    const std::string error = replaceFileAtomically(*FileOps::posix(), path, bytes);
    if (error.empty()) return true;
    ++counts_.writeFailed;
    Log::Info("generated art is not kept for later runs: " + error);
    return false;
}

void ArtCache::countMade() {
    std::lock_guard lock(mutex_);
    ++counts_.made;
}

void ArtCache::readOrMake(std::uint64_t key, const std::function<bool(const std::string& payload)>& read,
                          const std::function<std::string()>& make) {
    std::unique_lock lock(mutex_);
    // An entry is only ever replaced by the thread making its own recipe, so it is read
    // outside the lock.
    if (const std::string* payload = find(key)) {
        // A map's elements stay in place when others are inserted, so the pointer remains valid
        // while other threads store their own entries.
        lock.unlock();
        const bool done = read(*payload);
        lock.lock();
        if (done) {
            entries_[key].used = true;
            ++counts_.read;
            return;
        }
        // Falls through to making the asset, so a refused entry raises both refused and made, and
        // store() replaces its payload.
        ++counts_.refused;
    }
    lock.unlock();
    // The slow part runs unlocked, so other threads can look up and make their assets meanwhile.
    std::string made = make();
    lock.lock();
    ++counts_.made;
    store(key, std::move(made));
}

bool ArtCache::paint(Texture2D& texture, std::string_view recipe) {
    // Unknown recipes are turned away before anything is hashed or counted; the plain true at the
    // end relies on this.
    const bool known = std::find(textureRecipes().begin(), textureRecipes().end(), recipe) != textureRecipes().end();
    if (!known) return false;
    // Only a blank texture takes the recipe's own size, which is what an entry holds.
    if (!texture.pixels().empty()) {
        countMade();
        return paintTexture(texture, recipe);
    }
    readOrMake(
        entryKey("texture", recipe),
        [&](const std::string& payload) {
            if (!readTexture(payload, texture)) return false;
            // The payload holds just the size and the pixels, so the name has to be set here.
            texture.recipe = std::string(recipe);
            return true;
        },
        [&] {
            paintTexture(texture, recipe);
            return texturePayload(texture);
        });
    return true;
}

bool ArtCache::build(Mesh& mesh, std::string_view recipe) {
    const auto& recipes = meshRecipes();
    if (std::find(recipes.begin(), recipes.end(), recipe) == recipes.end()) return false;
    // A mesh that already has vertices bypasses the cache, since an entry holds what the recipe
    // makes from an empty one.
    if (!mesh.vertices.empty()) {
        countMade();
        return buildMesh(mesh, recipe);
    }
    readOrMake(
        entryKey("mesh", recipe), [&](const std::string& payload) { return readMesh(payload, mesh); },
        [&] {
            buildMesh(mesh, recipe);
            return meshPayload(mesh);
        });
    return true;
}

}  // namespace sj
