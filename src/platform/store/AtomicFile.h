#pragma once
// Replaces a file so that a crash or power cut at any moment leaves either the old
// file or the new one on disk, never a torn mix.
#include <filesystem>
#include <string>
#include <string_view>

namespace sj {

class FileOps;

// Writes `contents` to "<target>.tmp", flushes it, renames it over `target` and
// flushes the folder so the rename itself is durable. Returns an empty text on
// success, else what failed; a failed save leaves no temporary file behind.
std::string replaceFileAtomically(FileOps& ops, const std::filesystem::path& target,
                                  std::string_view contents);

}  // namespace sj
