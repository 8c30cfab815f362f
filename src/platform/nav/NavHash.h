#pragma once
// 64-bit FNV-1a over bytes: the key of a baked mesh and the check sum of its file.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sj {

class NavHash {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= 0x100000001b3ull;
        }
    }
    void u64(std::uint64_t v) { bytes(&v, sizeof v); }
    void i32(std::int32_t v) { bytes(&v, sizeof v); }
    // Negative zero hashes as zero, so a sign flip in a transform does not stale a mesh.
    void f32(float v) {
        if (v == 0.0f) v = 0.0f;
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        bytes(&bits, sizeof bits);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace sj
