#pragma once
// Writes a sound as a RIFF WAVE file (16-bit PCM, little-endian), so the sounds can be
// listened to and checked with ordinary audio tools.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "art/SynthSound.h"

namespace sj {

class WavWriter {
public:
    // The whole file: 44-byte header, then the samples.
    static std::vector<std::uint8_t> encode(const SynthSound& sound);
    // Writes the file; false (and a reason in *error) when it could not be written whole.
    static bool write(const SynthSound& sound, const std::filesystem::path& path,
                      std::string* error = nullptr);
};

}  // namespace sj
