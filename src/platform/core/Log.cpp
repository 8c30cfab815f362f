/*
 * Sends each log line, with its level in front, to standard error, the open log file and an
 * optional sink. Info and Error both end in write, which holds one mutex across all three outputs
 * so that lines from different threads do not mix. The other methods change the shared state under
 * the same mutex.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace sj {
namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

struct LogState {
    std::FILE* file = nullptr;
    bool echo = true;
    Log::Sink sink;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::Info(std::string_view message) { write(LogLevel::Info, message); }
void Log::Error(std::string_view message) { write(LogLevel::Error, message); }

bool Log::OpenFile(const std::filesystem::path& file) {
    // Opened before locking, because the failure branch calls Error, which takes the same mutex.
    std::FILE* f = std::fopen(file.c_str(), "a");
    if (!f) {
        Error("cannot open log file " + file.string());
        return false;
    }
    std::lock_guard lock(logMutex());
    if (state().file) std::fclose(state().file);
    state().file = f;
    return true;
}

void Log::CloseFile() {
    std::lock_guard lock(logMutex());
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(logMutex());
    state().echo = echo;
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(logMutex());
    state().sink = std::move(sink);
}

void Log::write(LogLevel level, std::string_view message) {
    std::string line = (level == LogLevel::Error ? "[error] " : "[info] ");
    line.append(message);
    std::lock_guard lock(logMutex());
    LogState& s = state();
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s\n", line.c_str());
        std::fflush(s.file);
    }
    // Runs with the mutex held, so a sink must not call Log itself.
    if (s.sink) s.sink(level, std::string(message));
}

}  // namespace sj
