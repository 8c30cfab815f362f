#pragma once
// A running engine with the media world and an asset library, and a record of the error
// lines written while a test runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/AudioListener.h"
#include "platform/media/MediaClasses.h"
#include "platform/media/MediaWorld.h"
#include "platform/media/RenderSettings.h"

namespace sj::test {

class MediaTest : public ::testing::Test {
protected:
    MediaTest() {
        registerMediaClasses();
        Log::SetEchoToStderr(false);
        Log::SetSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
        AudioListener::volume = 1;
        AudioListener::pause = false;
        RenderSettings::skybox = nullptr;
    }
    ~MediaTest() override {
        Log::SetSink({});
        Log::SetEchoToStderr(true);
        AudioListener::volume = 1;
        AudioListener::pause = false;
        RenderSettings::skybox = nullptr;
    }

    // Errors that mention `text`.
    int errorsWith(const std::string& text) const {
        int n = 0;
        for (const auto& e : errors) n += e.find(text) != std::string::npos;
        return n;
    }

    AssetLibrary assets;
    Engine engine;
    MediaWorld media{engine};
    std::vector<std::string> errors;
};

}  // namespace sj::test
