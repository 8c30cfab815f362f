#pragma once
// A baked navigation mesh on disk: a small header (format, the geometry key it was baked
// from, the size and check sum of the mesh data) followed by the mesh tile. Written to a
// temporary file and renamed into place, so a reader never sees half a file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sj {

class NavMeshDataFile {
public:
    enum class Status { Ok, Missing, Stale, Corrupt };

    // Reads `file`; Ok only when it is whole and was baked from `expectedKey`.
    static Status read(const std::filesystem::path& file, std::uint64_t expectedKey,
                       std::vector<unsigned char>& data, std::string& error);
    static bool write(const std::filesystem::path& file, std::uint64_t key,
                      const std::vector<unsigned char>& data, std::string& error);

    static constexpr const char* kExtension = ".navmesh";
};

}  // namespace sj
