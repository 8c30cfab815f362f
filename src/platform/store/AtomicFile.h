#pragma once
// Replaces a file so that a crash or power cut at any moment leaves either the old
// file or the new one on disk, never a torn mix. The saved-keys store and the game's
// other whole-file writes (FileIO) share it.
#include <filesystem>
#include <string>
#include <string_view>

namespace sj {

class FileOps;

// Writes `contents` to a new temporary file next to `target`, flushes it, renames it
// over `target` and flushes the folder so the rename itself is durable. Returns an
// empty text on success, else what failed; a failed write leaves no temporary file.
//
// The temporary file is "<target>.tmp-<process id>-<n>", created exclusively and
// without following links: whatever another run left in the folder (a file, a folder,
// a link to some other file) is never written through nor renamed over `target`. A
// link at `target` itself is replaced by the new regular file, not followed.
std::string replaceFileAtomically(FileOps& ops, const std::filesystem::path& target,
                                  std::string_view contents);

// Removes the temporary files that writes of `target` cut short by a crash or a kill
// left behind: those of processes that no longer run (or of an earlier run with this
// process's id), and "<target>.tmp", the single name earlier versions used. Call it
// before this process's first write of `target`. Only files and links are removed (a link, not what it
// points to); a folder in the way is left alone, since no write needs its name any more.
// Returns how many were removed.
int removeStaleTempFiles(const std::filesystem::path& target);

// The temporary name `replaceFileAtomically` uses for its `n`th write in this process.
std::filesystem::path tempFileName(const std::filesystem::path& target, unsigned n);

}  // namespace sj
