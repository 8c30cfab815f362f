#include "platform/store/SavedKeys.h"

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"
#include "platform/core/RegularFile.h"
#include "platform/store/FileOps.h"
#include "platform/store/SaveWriter.h"
#include "platform/store/SavedKeysFormat.h"

#include <atomic>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace sj {
namespace {

std::atomic<SavedKeys*> currentStore{nullptr};

// Same type and same bits: writing it again changes nothing and costs no save.
bool sameValue(const SavedValue& stored, const SavedValue& next) {
    if (stored.index() != next.index()) return false;
    if (const float* f = std::get_if<float>(&stored))
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(next));
    return stored == next;
}

// No game writes saved keys anywhere near this; a bigger file is not ours.
constexpr std::size_t kMaxSavedKeysBytes = std::size_t{16} << 20;

// Reads the whole saved-keys file; returns false with errno set when it cannot. A pipe,
// a device or a folder in its place is refused at once instead of hanging or filling memory.
bool readFile(const std::filesystem::path& file, std::string& text) {
    const int err = RegularFile::read(file, kMaxSavedKeysBytes, text);
    errno = err;
    return err == 0;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// "<file>.corrupt-<UTC time>", with a number added when that name is taken, so an
// earlier set-aside file is never overwritten.
std::filesystem::path asideName(const std::filesystem::path& file) {
    std::string base = file.string() + ".corrupt-" + utcStamp();
    std::filesystem::path name = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(name, ec)); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

SavedKeys::SavedKeys() = default;

SavedKeys::SavedKeys(std::filesystem::path file, std::shared_ptr<FileOps> ops, DeclaredKeyType declared)
    : file_(std::move(file)), declared_(std::move(declared)) {
    load();
    writer_ = std::make_unique<SaveWriter>(file_, ops ? std::move(ops) : FileOps::posix());
}

SavedKeys::~SavedKeys() {
    SavedKeys* self = this;
    currentStore.compare_exchange_strong(self, nullptr);  // never leave a dangling current store
    if (!writer_) return;
    FinishSaving();
    writer_.reset();  // stops the thread
}

bool SavedKeys::FinishSaving() {
    if (!writer_) return true;
    EndFrame();
    writer_->flush();
    // When the last save failed, leaving now would lose the player's latest changes:
    // one more try on the way out.
    if (writer_->lastSaveFailed()) {
        writer_->handOver(values_);
        writer_->flush();
    }
    return !writer_->lastSaveFailed();
}

std::string SavedKeys::saveProblem() const { return writer_ ? writer_->lastError() : std::string(); }

void SavedKeys::load() {
    std::string text;
    if (!readFile(file_, text)) {
        if (errno == ENOENT) {
            Log::Info("no saved keys at " + file_.string() + ": a fresh start");
            return;
        }
        setAside(std::string("unreadable (") + std::strerror(errno) + ")");
        return;
    }
    DecodedSavedKeys decoded = decodeSavedKeys(text, declared_);
    if (!decoded.error.empty()) {
        setAside("corrupt: " + decoded.error);
        return;
    }
    values_ = std::move(decoded.values);
    Log::Info("loaded " + std::to_string(values_.size()) + " saved keys from " + file_.string());
    if (decoded.dropped.empty()) return;
    // One bad key costs only itself: the others are kept, the file as found is kept for
    // a developer, and the next frame's save writes the file without the bad keys.
    for (const std::string& bad : decoded.dropped)
        Log::Error("saved keys file " + file_.string() + ": " + bad);
    keepCopyAside(text);
    dirty_ = true;
}

void SavedKeys::keepCopyAside(const std::string& contents) {
    std::filesystem::path aside = asideName(file_);
    std::string error = replaceFileAtomically(*FileOps::posix(), aside, contents);
    if (error.empty())
        Log::Info("saved keys file " + file_.string() + " as found is kept as " + aside.string());
    else
        Log::Error("could not keep a copy of the saved keys file " + file_.string() + ": " + error);
}

void SavedKeys::setAside(const std::string& reason) {
    std::filesystem::path aside = asideName(file_);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    std::string outcome = ec ? "could not set it aside (" + ec.message() + ")"
                             : "set aside as " + aside.string();
    Log::Error("saved keys file " + file_.string() + " is " + reason + "; " + outcome +
               "; starting with no saved keys");
}

template <class T>
void SavedKeys::set(const std::string& key, T value) {
    auto it = values_.find(key);
    SavedValue next(std::move(value));
    if (it != values_.end()) {
        if (sameValue(it->second, next)) return;
        it->second = std::move(next);
    } else {
        values_.emplace(key, std::move(next));
    }
    dirty_ = true;
}

template <class T>
T SavedKeys::get(const std::string& key, T def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : def;
}

const SavedValue* SavedKeys::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int SavedKeys::GetInt(const std::string& key, int def) const { return get<std::int32_t>(key, def); }
void SavedKeys::SetInt(const std::string& key, int value) { set<std::int32_t>(key, value); }
float SavedKeys::GetFloat(const std::string& key, float def) const { return get<float>(key, def); }

void SavedKeys::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("saved key \"" + key + "\" refused a non-finite float; it keeps its value");
        return;
    }
    set<float>(key, value);
}

std::string SavedKeys::GetString(const std::string& key, const std::string& def) const {
    return get<std::string>(key, def);
}
void SavedKeys::SetString(const std::string& key, std::string value) {
    set<std::string>(key, std::move(value));
}
bool SavedKeys::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SavedKeys::EndFrame() {
    if (!dirty_) return;
    dirty_ = false;
    if (writer_) writer_->handOver(values_);
}

void SavedKeys::Flush() {
    if (writer_) writer_->flush();
}

SavedKeys* SavedKeys::Current() { return currentStore; }
void SavedKeys::SetCurrent(SavedKeys* store) { currentStore = store; }

std::uint64_t SavedKeys::succeededSaves() const { return writer_ ? writer_->succeededSaves() : 0; }
std::uint64_t SavedKeys::failedSaves() const { return writer_ ? writer_->failedSaves() : 0; }

}  // namespace sj
