#pragma once
// Whole-file reads and writes for the game's own files (cached icon pictures, shipped
// documents). A write goes to a temporary file in the same folder, is flushed to the
// disk and then renamed over the old file, and the folder is flushed, so a crash or a
// full disk leaves either the old file or the new one, never a torn mix. It is the same
// write the saved-keys store makes (replaceFileAtomically); temporary files that killed
// writes left of a file are removed at its first write in a run. Failures write an error
// line and return false / nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sj {

class FileIO {
public:
    static bool Exists(const std::string& path);  // a regular file
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path);
    static std::optional<std::string> ReadAllText(const std::string& path);
    static bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& data);
    static bool WriteAllText(const std::string& path, std::string_view text);

    // The write itself, for any bytes.
    static bool writeAtomically(const std::string& path, const void* data, size_t size);
};

}  // namespace sj
