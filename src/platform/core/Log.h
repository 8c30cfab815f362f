#pragma once
// The game's debug log: information and error lines. Every line goes to standard
// error and, once a log file is opened, to that file. Players never see it.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace sj {

enum class LogLevel { Info, Error };

class Log {
public:
    static void Info(std::string_view message);
    static void Error(std::string_view message);

    // Opens (appending) the log file; returns false and logs an error when it cannot.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();

    // When false, lines no longer reach standard error (the file and sinks still get them).
    static void SetEchoToStderr(bool echo);

    // Extra receiver of every line, for tests and tools. Pass an empty function to remove.
    using Sink = std::function<void(LogLevel, const std::string&)>;
    static void SetSink(Sink sink);

private:
    static void write(LogLevel level, std::string_view message);
};

}  // namespace sj
