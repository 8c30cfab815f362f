#pragma once
// The saved-keys writer thread. The main thread hands it snapshots and goes on at once;
// the thread writes them one after the other. Snapshots that arrive while a write is
// under way replace each other: only the newest one is worth writing.
#include "platform/store/SavedValue.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace sj {

class FileOps;

class SaveWriter {
public:
    SaveWriter(std::filesystem::path file, std::shared_ptr<FileOps> ops);
    // Writes what is still pending, then stops the thread.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Never waits on the disk: only a short lock that the thread never holds while writing.
    void handOver(SavedKeyMap snapshot);
    // Waits until every snapshot handed over so far has been written or has failed.
    void flush();

    bool lastSaveFailed() const { return lastFailed_; }
    // Why the last save failed; empty when it succeeded or none was tried yet.
    std::string lastError() const;
    std::uint64_t succeededSaves() const { return succeeded_; }
    std::uint64_t failedSaves() const { return failed_; }

    // The web build runs on the browser's one thread: a hand-over writes at once, and
    // then calls this hook (the program copies the data folder into the browser's storage).
    static void setAfterWrite(std::function<void()> hook);

private:
    void run();
    void save(const SavedKeyMap& snapshot);

    const std::filesystem::path file_;
    const std::shared_ptr<FileOps> ops_;

    std::mutex mutex_;
    std::condition_variable wake_;  // a snapshot arrived, or the writer must stop
    std::condition_variable done_;  // a save finished
    std::optional<SavedKeyMap> pending_;
    std::uint64_t handedOver_ = 0;  // snapshots handed over so far
    std::uint64_t finished_ = 0;    // of those, how many are written or failed
    bool stopping_ = false;

    bool failing_ = false;  // inside a failure streak; only the writer thread uses it
    mutable std::mutex errorMutex_;  // never held while writing
    std::string lastError_;
    std::atomic<bool> lastFailed_{false};
    std::atomic<std::uint64_t> succeeded_{0};
    std::atomic<std::uint64_t> failed_{0};

    std::thread thread_;  // last: starts once everything above exists (never on the web)
};

}  // namespace sj
