#pragma once
// The generated pictures and meshes, kept in the data folder between runs: painting the
// textures and building the meshes is most of a scene's start, and they come out the same
// every time, so a run reads what an earlier one made instead.
//
// One file ("<dir>/generated-art.cache") holds an entry per asset. An entry's key is a hash
// of the generators' version (kArtVersion) and the asset's inputs (kind and recipe, made
// at the recipe's own size), and its payload carries a check sum; an entry whose key,
// size, check sum or contents do not hold up is made afresh, never used. When anything
// was made, save() writes the whole file again atomically (a temporary file flushed and
// renamed over the old one), so a run killed mid-write leaves the old file or none.
// A folder that cannot be written (read-only, full) only costs the time to make the art:
// one log line says so and the run goes on.
// paint() and build() may be called from several threads at once: the art is made outside
// the cache's lock, only looking up and keeping entries take it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace sj {

class Mesh;
class Texture2D;

class ArtCache {
public:
    // Bump whenever a texture or mesh recipe changes what it makes (tests/art pins the
    // fingerprints of every recipe's output to this number, so a change cannot slip by).
    static constexpr std::uint32_t kArtVersion = 1;

    // An empty folder: nothing is read or written, every asset is made (or taken from
    // entries given with readFrom).
    explicit ArtCache(std::filesystem::path dir);

    // Takes the entries of `bytes`, a cache file's contents, instead of reading the file
    // (the fuzzer's way in). Before any paint() or build().
    void readFrom(std::string_view bytes);

    // Paints a blank texture by its recipe, or reads it; false for an unknown recipe.
    bool paint(Texture2D& texture, std::string_view recipe);
    // Builds an empty mesh by its recipe, or reads it; false for an unknown recipe.
    bool build(Mesh& mesh, std::string_view recipe);

    struct Counts {
        int read = 0;        // entries used as found
        int made = 0;        // assets generated (no entry, or one that did not hold up)
        int refused = 0;     // entries found but refused (damaged, of another key or version)
        int writeFailed = 0; // entries that could not be written
    };
    const Counts& counts() const { return counts_; }
    const std::filesystem::path& directory() const { return dir_; }

    // Writes the file again when something was made since it was read; the destructor
    // does it too. False when it could not be written.
    bool save();
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    std::filesystem::path file() const;
    // The check sum entries carry, and the key of an asset's entry (tests and the fuzzer
    // make entries that pass both).
    static std::uint64_t checkSum(std::string_view bytes);
    static std::uint64_t keyOf(std::string_view kind, std::string_view recipe);

private:
    void load();
    // The payload of the entry of `key`, when there is one whose check sum holds.
    const std::string* find(std::uint64_t key);
    void store(std::uint64_t key, std::string payload);
    // The asset of `key`: `read` from its entry when there is one that it accepts, or else
    // `make` (which returns the new entry's payload) and kept. Neither runs under the lock.
    void readOrMake(std::uint64_t key, const std::function<bool(const std::string& payload)>& read,
                    const std::function<std::string()>& make);
    void countMade();

    struct Entry {
        std::string payload;
        bool used = false;  // asked for in this run: only those are written back
    };
    std::filesystem::path dir_;
    Counts counts_;
    bool loaded_ = false;
    bool dirty_ = false;
    std::map<std::uint64_t, Entry> entries_;
    std::mutex mutex_;  // over everything above but dir_
};

}  // namespace sj
