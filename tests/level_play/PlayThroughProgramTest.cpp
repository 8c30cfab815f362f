// The snapjaw program plays level 0 headless from a script of player input: the mission
// statement and the controls tutorial closed by taps, the crocodile steered by the stick
// into the three walkers, the success panel with the next level opened and the bonus paid.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class PlayThrough : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sj_playthrough_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& script) {
        std::string cmd = std::string(SJ_SNAPJAW_BIN) + " --headless --content " + SJ_SOURCE_DIR +
                          "/content --data-dir " + (dir / "data").string() + " --scene Mode0Gameplay --seed 1" +
                          " --script " + SJ_FIXTURES_DIR + "/level_play/" + script + " >" + (dir / "out").string() +
                          " 2>" + (dir / "err").string();
        int raw = std::system(cmd.c_str());
        out = slurp(dir / "out");
        err = slurp(dir / "err");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    fs::path dir;
    std::string out, err;
};

TEST_F(PlayThrough, LevelZeroFromTheMissionStatementToTheSuccessPanel) {
    // A player with some coins already, on level 0 of mode 0.
    std::ofstream(dir / "data" / "saved-keys.json") << R"({"TotalEarning": 25, "Mode": 0, "Level": 0})";
    ASSERT_EQ(run("level0_to_success.txt"), 0) << err;
    std::istringstream lines(out);
    std::string unlocked, earning;
    std::getline(lines, unlocked);
    std::getline(lines, earning);
    EXPECT_EQ(unlocked, "UnlockedLevel0 = 1");
    // The bonus: 100 health, the seconds left of 120, and three kills of 100.
    ASSERT_EQ(earning.rfind("TotalEarning = ", 0), 0u) << earning;
    int total = std::stoi(earning.substr(15));
    EXPECT_GT(total, 25 + 100 + 300 + 60) << earning;
    EXPECT_LT(total, 25 + 100 + 300 + 120) << earning;
    std::string log = slurp(dir / "data" / "snapjaw.log");
    EXPECT_NE(log.find("enemyyyyyy0"), std::string::npos);
    EXPECT_NE(log.find("Total Bonus: " + std::to_string(total - 25)), std::string::npos) << log;
    std::string keys = slurp(dir / "data" / "saved-keys.json");
    EXPECT_NE(keys.find("\"UnlockedLevel0\": 1"), std::string::npos) << keys;
}

}  // namespace
