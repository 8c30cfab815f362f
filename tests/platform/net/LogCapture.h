/*
 * Takes over the process-wide log sink and mutes stderr, so one capture should live at a time.
 */
#pragma once
// Collects the error lines written while it lives.
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace sj::test {

class LogCapture {
public:
    LogCapture() {
        Log::SetEchoToStderr(false);
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
    }
    ~LogCapture() {
        // The sink holds this object's address, so it must go before errors is destroyed.
        Log::SetSink({});
        Log::SetEchoToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> errors;
};

}  // namespace sj::test
