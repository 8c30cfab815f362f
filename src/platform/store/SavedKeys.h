#pragma once
// The game's persistent key-value store: every bit of progress, economy and settings.
// A key maps to a 32-bit int, a 32-bit float or a text. Keys are case-sensitive and
// hold one type at a time; reading an absent key, or one that holds another type,
// gives the default. Writes land in memory at once; EndFrame, called by the engine at
// the end of every frame, hands a snapshot of a changed store to a writer thread, so
// the game never waits on the disk and a crash never leaves a torn file.
//
// Use it from the game's main thread only; the writer thread sees snapshots, never
// the live values.
#include "platform/store/SavedValue.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace sj {

class FileOps;
class SaveWriter;

class SavedKeys {
public:
    // A store in memory only: starts empty and never touches the disk.
    SavedKeys();
    // Loads `file`. A missing file is a fresh install. A file that cannot be read or
    // is not a saved-keys file is renamed "<file>.corrupt-<UTC time>" (kept for a
    // developer to look at), logged as an error, and the store starts empty. A file
    // with some bad keys (a value out of range or of the wrong kind, or of another type
    // than `declared` gives for the key) keeps every other key: each bad key is one
    // error line naming it, a copy of the file as found is kept as
    // "<file>.corrupt-<UTC time>", and the first save writes the file without them.
    // `ops` replaces the disk calls of the writer (tests); null means the real disk.
    explicit SavedKeys(std::filesystem::path file, std::shared_ptr<FileOps> ops = nullptr,
                       DeclaredKeyType declared = {});
    // Hands over any change not yet handed over and waits until it is on disk.
    ~SavedKeys();
    SavedKeys(const SavedKeys&) = delete;
    SavedKeys& operator=(const SavedKeys&) = delete;

    int GetInt(const std::string& key, int def = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float def = 0.0f) const;
    // A NaN or infinity is refused (logged): JSON cannot hold it, and the file would
    // no longer load.
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetString(const std::string& key, std::string value);
    bool HasKey(const std::string& key) const;
    // The stored value with its type, for tools and scripts; empty when the key is absent.
    const SavedValue* Find(const std::string& key) const;
    // Every key in alphabetical order, for tools (recorded runs, state hashes).
    const SavedKeyMap& values() const { return values_; }

    // End of a frame: when something changed since the last hand-over, give the writer
    // thread a snapshot and return. A failed save is tried again at the next change.
    void EndFrame();
    // Waits until every snapshot handed over so far is written or has failed.
    void Flush();
    // The end of a run: hands over any change, waits for it, and when the last save
    // failed tries once more. True when everything the game wrote is on disk (also for
    // a store in memory only, which has no disk to miss).
    bool FinishSaving();

    // Why saving fails right now: the reason of the last save when it failed, else
    // empty. The window shows it to the player; any thread may ask.
    std::string saveProblem() const;

    // The process-wide store the game's scripts use (through Prefs); null when none.
    static SavedKeys* Current();
    static void SetCurrent(SavedKeys* store);

    const std::filesystem::path& file() const { return file_; }
    std::uint64_t succeededSaves() const;
    std::uint64_t failedSaves() const;

private:
    void load();
    void setAside(const std::string& reason);
    void keepCopyAside(const std::string& contents);
    template <class T>
    void set(const std::string& key, T value);
    template <class T>
    T get(const std::string& key, T def) const;

    std::filesystem::path file_;
    DeclaredKeyType declared_;  // the types the game keeps, checked at load
    SavedKeyMap values_;
    bool dirty_ = false;                  // changed since the last hand-over
    std::unique_ptr<SaveWriter> writer_;  // null for a store in memory only
};

}  // namespace sj
