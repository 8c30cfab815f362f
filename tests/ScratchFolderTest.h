#pragma once
// What the tests that run the game's program share: a folder of their own for each test
// (named after the process and the test, so parallel runs never meet, and removed after),
// and a run of a command line with its output and errors caught in that folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "Slurp.h"

namespace sjtest {

struct CapturedRun {
    int status = -1;  // the exit status; -1 when the program did not exit by itself
    std::string out, err;
};

// Runs `command` through the shell with its standard output and error written to
// `folder`/out and `folder`/err, and reads them back.
inline CapturedRun runCaptured(const std::string& command, const std::filesystem::path& folder) {
    const std::string line = command + " >" + (folder / "out").string() + " 2>" + (folder / "err").string();
    const int raw = std::system(line.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(folder / "out"), slurp(folder / "err")};
}

class ScratchFolderTest : public ::testing::Test {
protected:
    explicit ScratchFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              (prefix_ + "_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;

private:
    std::string prefix_;
};

}  // namespace sjtest
