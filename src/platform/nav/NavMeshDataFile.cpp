/*
 * Stores a mesh tile behind a 32-byte little-endian header and hands it back when the header and
 * check sum both fit. write appends the fields in the order that read picks them up by offset:
 * format at 4, key at 8, size at 16, check sum at 24, data from 32. read compares format and key
 * before it hashes the data, so an outdated bake comes back as Stale without that work. Whenever
 * the status is not Ok, data is left empty.
 */
#include "platform/nav/NavMeshDataFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "platform/core/RegularFile.h"
#include "platform/nav/NavHash.h"

namespace sj {
namespace {

constexpr std::array<unsigned char, 4> kMagic = {'S', 'J', 'N', 'M'};
constexpr std::uint32_t kFormat = 1;
constexpr size_t kHeaderSize = 4 + 4 + 8 + 8 + 8;  // magic, format, key, size, check sum
// No surface of a level comes near this; a bigger size field means a damaged header.
constexpr std::uint64_t kMaxDataSize = 256ull << 20;

void putU32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void putU64(std::vector<unsigned char>& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// Builds the value from single bytes, lowest first, so neither the machine's byte order nor the
// alignment of p matters: bytes 01 02 00 00 give 513. At most 8 bytes fit.
std::uint64_t getLE(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return v;
}
std::uint64_t checksum(const std::vector<unsigned char>& data) {
    NavHash h;
    h.bytes(data.data(), data.size());
    return h.value();
}

}  // namespace

NavMeshDataFile::Status NavMeshDataFile::read(const std::filesystem::path& file,
                                              std::uint64_t expectedKey,
                                              std::vector<unsigned char>& data, std::string& error) {
    data.clear();
    std::string bytes;
    // Only a file that does not exist counts as Missing; every other read error is reported as
    // Corrupt.
    if (const int err = RegularFile::read(file, kHeaderSize + kMaxDataSize, bytes)) {
        error = file.string() + ": " + RegularFile::reason(err, kHeaderSize + kMaxDataSize);
        return err == ENOENT ? Status::Missing : Status::Corrupt;
    }
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    // The length test has to stand first, because the magic and all the header offsets below read
    // from these bytes.
    if (bytes.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), header)) {
        error = file.string() + " is not a baked navigation mesh";
        return Status::Corrupt;
    }
    if (getLE(header + 4, 4) != kFormat) {
        error = file.string() + " was baked in another format";
        return Status::Stale;
    }
    if (getLE(header + 8, 8) != expectedKey) {
        error = file.string() + " was baked from other geometry or settings";
        return Status::Stale;
    }
    const std::uint64_t size = getLE(header + 16, 8);
    if (size == 0 || size > kMaxDataSize) {
        error = file.string() + " has a damaged header";
        return Status::Corrupt;
    }
    // Takes everything behind the header, so surplus bytes fail the size comparison just as
    // missing ones do.
    data.assign(header + kHeaderSize, header + bytes.size());
    if (data.size() != size || checksum(data) != getLE(header + 24, 8)) {
        data.clear();
        error = file.string() + " is truncated or damaged";
        return Status::Corrupt;
    }
    return Status::Ok;
}

bool NavMeshDataFile::write(const std::filesystem::path& file, std::uint64_t key,
                            const std::vector<unsigned char>& data, std::string& error) {
    std::vector<unsigned char> bytes(kMagic.begin(), kMagic.end());
    putU32(bytes, kFormat);
    putU64(bytes, key);
    putU64(bytes, data.size());
    putU64(bytes, checksum(data));
    bytes.insert(bytes.end(), data.begin(), data.end());

    std::error_code ec;
    // The result is not looked at here: without the folder the stream below fails to open, and
    // that is reported.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so that a full disk shows in the stream state before the
        // rename.
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message is taken before remove overwrites ec.
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace sj
