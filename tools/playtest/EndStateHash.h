#pragma once
// A fingerprint of where a run ended: every object of the scene (path, active flag,
// position, rotation), the health of every victim and of the crocodile, the animation
// clocks and parameters, the level controllers' counters, the clock, and every saved
// key. Two runs that end in the same state give the same hash; a single bit of a
// position that differs changes it.
#include <cstdint>
#include <string>

namespace sj {

class Engine;
class SavedKeys;

class EndStateHash {
public:
    void addScene(Engine& engine);
    void addKeys(const SavedKeys& keys);
    void addNumber(std::uint64_t v);
    std::uint64_t value() const { return h_; }
    std::string hex() const;

private:
    void bytes(const void* p, size_t n);
    void text(const std::string& s);
    void real(float f);
    std::uint64_t h_ = 14695981039346656037ull;  // FNV-1a 64
};

}  // namespace sj
