// The snapjaw program plays kill-target level 8 headless from a script of player input,
// opened directly from the saved "levelselected", and saves the win.
#include <gtest/gtest.h>

#include "Slurp.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using sjtest::slurp;

TEST(KillTargetProgram, LevelEightFromTheBriefingToTheWin) {
    const fs::path dir = fs::temp_directory_path() / ("sj_killtarget_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "saved-keys.json") << R"({"levelselected": 8, "level": 8, "Coins": 50})";
    const std::string cmd = std::string(SJ_SNAPJAW_BIN) + " --headless --content " + SJ_SOURCE_DIR +
                            "/content --data-dir " + (dir / "data").string() + " --scene gameplay --seed 1" +
                            " --script " + SJ_FIXTURES_DIR + "/level_play/killtarget_level8.txt >" +
                            (dir / "out").string() + " 2>" + (dir / "err").string();
    const int raw = std::system(cmd.c_str());
    const std::string out = slurp(dir / "out"), err = slurp(dir / "err");
    ASSERT_TRUE(WIFEXITED(raw));
    ASSERT_EQ(WEXITSTATUS(raw), 0) << err;
    EXPECT_EQ(out, "Coins = 250\nlevel = 9\n");
    // The shipped mesh was used, not baked at load.
    EXPECT_EQ(err.find("baking the mesh"), std::string::npos) << err;
    const std::string keys = slurp(dir / "data" / "saved-keys.json");
    EXPECT_NE(keys.find("\"Coins\": 250"), std::string::npos) << keys;
    EXPECT_NE(keys.find("\"level\": 9"), std::string::npos) << keys;
    fs::remove_all(dir);
}

}  // namespace
