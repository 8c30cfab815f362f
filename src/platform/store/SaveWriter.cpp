#include "platform/store/SaveWriter.h"

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/SavedKeysFormat.h"

#include <system_error>

namespace sj {
namespace {

std::function<void()>& afterWrite() {
    static std::function<void()> hook;
    return hook;
}

// Without threads (the web build) every write happens in handOver, on the caller's thread.
constexpr bool kWriterThread =
#ifdef __EMSCRIPTEN__
    false;
#else
    true;
#endif

}  // namespace

void SaveWriter::setAfterWrite(std::function<void()> hook) { afterWrite() = std::move(hook); }

SaveWriter::SaveWriter(std::filesystem::path file, std::shared_ptr<FileOps> ops)
    : file_(std::move(file)), ops_(std::move(ops)) {
    if (kWriterThread) thread_ = std::thread([this] { run(); });
    // Saves cut short by a crash or a kill in an earlier run leave their temporary files;
    // the thread writes nothing before the first hand-over, so this cannot race a save.
    if (int removed = removeStaleTempFiles(file_))
        Log::Info("removed " + std::to_string(removed) + " temporary file(s) of interrupted saves of " +
                  file_.string());
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void SaveWriter::handOver(SavedKeyMap snapshot) {
    if (!kWriterThread) {
        save(snapshot);
        ++handedOver_;
        finished_ = handedOver_;
        if (afterWrite()) afterWrite()();
        return;
    }
    std::optional<SavedKeyMap> replaced;
    {
        std::lock_guard lock(mutex_);
        replaced = std::move(pending_);
        pending_ = std::move(snapshot);
        ++handedOver_;
    }
    wake_.notify_one();
    // `replaced`, a snapshot nobody will write, is freed here, outside the lock.
}

void SaveWriter::flush() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return finished_ == handedOver_; });
}

std::string SaveWriter::lastError() const {
    std::lock_guard lock(errorMutex_);
    return lastError_;
}

void SaveWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) return;  // stopping, and everything is written
        std::optional<SavedKeyMap> snapshot = std::move(pending_);
        pending_.reset();
        std::uint64_t covers = handedOver_;  // the newest snapshot stands for all before it
        lock.unlock();
        save(*snapshot);
        snapshot.reset();  // freed before taking the lock the main thread waits for
        lock.lock();
        finished_ = covers;
        done_.notify_all();
    }
}

void SaveWriter::save(const SavedKeyMap& snapshot) {
    std::string error;
    std::error_code ec;
    std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec)
        error = "cannot create folder " + folder.string() + ": " + ec.message();
    else
        error = replaceFileAtomically(*ops_, file_, encodeSavedKeys(snapshot));

    {
        std::lock_guard lock(errorMutex_);
        lastError_ = error;
    }
    if (error.empty()) {
        ++succeeded_;
        lastFailed_ = false;
        if (failing_) Log::Info("saved keys written again to " + file_.string());
        failing_ = false;
        return;
    }
    ++failed_;
    lastFailed_ = true;
    // One line per streak: a broken disk would otherwise fill the log every frame.
    if (!failing_)
        Log::Error("cannot save keys to " + file_.string() + ": " + error +
                   " (the game goes on; saving again at the next change)");
    failing_ = true;
}

}  // namespace sj
