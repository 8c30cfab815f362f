#pragma once
// Small navigation scenes built in code: a square of flat ground, agents on it, and a
// fresh pair of baked/cache folders per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavClasses.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavigationWorld.h"

namespace sj::test {

inline float flatDistance(const Vector3& a, const Vector3& b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

// A square of ground `size` wide, its top at y = 0, centred on the origin. A coarse grid
// keeps the bakes quick under the sanitizers.
inline NavMeshSurface* addGround(Engine& engine, float size = 20.0f, const std::string& name = "Ground") {
    GameObject* ground = engine.createObject(name);
    ground->SetActive(false);  // the source must be there before the surface bakes
    auto* surface = ground->AddComponent<NavMeshSurface>();
    surface->voxelSize = 0.25f;
    auto* source = ground->AddComponent<NavMeshSource>();
    source->boxes.push_back({{0, -0.5f, 0}, {size, 1, size}});
    ground->SetActive(true);
    return surface;
}

inline NavMeshAgent* addAgent(Engine& engine, const Vector3& at, const std::string& name = "Walker") {
    GameObject* obj = engine.createObject(name);
    obj->transform().setPosition(at);
    return obj->AddComponent<NavMeshAgent>();
}

inline void runSeconds(Engine& engine, double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / 0.02 + 0.5); i < n; ++i) engine.frame(0.02);
}

// Collects log lines for the test's own checks.
class LogCapture {
public:
    LogCapture() {
        Log::SetSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { Log::SetSink({}); }
    bool contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = std::string("sj_nav_") + info->test_suite_name() + "_" + info->name();
        for (char& c : leaf)
            if (c == '/') c = '_';
        path = std::filesystem::temp_directory_path() / leaf;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

class NavScene : public ::testing::Test {
protected:
    NavScene() { registerNavClasses(); }
    Engine engine;
    NavigationWorld nav{engine};
};

}  // namespace sj::test
