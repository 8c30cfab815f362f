#pragma once
// Reads a whole file the game was given by name: a scene, a template, a manifest, a script,
// the saved keys, a picture. Only a regular file is read. A folder, a named pipe or a
// device in its place is refused at once (opening never waits for a writer), and a file
// larger than the caller's limit is refused before it is read.
#include <cstddef>
#include <filesystem>
#include <string>

namespace sj {

class RegularFile {
public:
    // 0 with the whole file in `out`, or an errno value: EISDIR for a folder, ENODEV for
    // any other kind of file that is not a regular one, EFBIG past `maxBytes`.
    static int read(const std::filesystem::path& file, std::size_t maxBytes, std::string& out);
    // The same; on failure `error` is "<file>: <reason>".
    static bool read(const std::filesystem::path& file, std::size_t maxBytes, std::string& out,
                     std::string& error);
    // "is a folder, not a file", "is larger than the limit of N bytes", "cannot be read
    // (No such file or directory)"; `subject` goes before the verb ("it is a folder...").
    static std::string reason(int err, std::size_t maxBytes, const std::string& subject = "");

    // Scene, template, manifest and build files.
    static constexpr std::size_t kContentLimit = std::size_t{64} << 20;
    // Scripts that drive the game.
    static constexpr std::size_t kScriptLimit = std::size_t{16} << 20;
};

}  // namespace sj
