// The snapjaw program plays level 0 headless from a script of player input: the mission
// statement and the controls tutorial closed by taps, the crocodile steered by the stick
// into the three walkers, the success panel with the next level opened and the bonus paid.
#include <gtest/gtest.h>

#include "ScratchFolderTest.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using sjtest::slurp;

class PlayThrough : public sjtest::ScratchFolderTest {
protected:
    PlayThrough() : ScratchFolderTest("sj_playthrough") {}
    void SetUp() override {
        ScratchFolderTest::SetUp();
        fs::create_directories(dir / "data");
    }

    int run(const std::string& script) {
        auto r = sjtest::runCaptured(std::string(SJ_SNAPJAW_BIN) + " --headless --content " + SJ_SOURCE_DIR +
                                         "/content --data-dir " + (dir / "data").string() +
                                         " --scene Mode0Gameplay --seed 1 --script " + SJ_FIXTURES_DIR +
                                         "/level_play/" + script,
                                     dir);
        out = r.out;
        err = r.err;
        return r.status;
    }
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

// Later levels, each played from its mission statement through every objective by a
// script of player input: the first with a boar, the two old cats that need two
// power-ups, two cats and then a boar with a cat at once (invisibility for the first of
// each pair), and the last level with its people, deer, two fights and the swim. Each
// ends on the success panel with health to spare; the last opens nothing beyond itself.
TEST_F(PlayThrough, LaterLevelsAreWonThroughTheControls) {
    struct Case {
        int level;
        const char* script;
        int unlockedAfter;
        int kills;  // kill-counter prints, the last of which must be 0
    } cases[] = {{5, "level5_boar_to_success.txt", 6, 3},
                 {7, "level7_two_cats_to_success.txt", 8, 3},
                 {11, "level11_invisible_cats_to_success.txt", 12, 4},
                 {13, "level13_boar_and_cat_to_success.txt", 14, 5},
                 {14, "level14_to_success.txt", 14, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "saved-keys.json")
            << "{\"Mode\": 0, \"Level\": " << c.level << ", \"UnlockedLevel0\": " << c.level << "}";
        ASSERT_EQ(run(c.script), 0) << err << out;
        std::vector<std::string> kills;
        std::string health, unlocked;
        std::istringstream lines(out);
        // A text's words come in quotes, and a hidden one is marked "(hidden)" before the "=".
        auto shown = [](const std::string& line, const std::string& path, std::string& words) {
            for (const std::string& head : {path + " = \"", path + " (hidden) = \""})
                if (line.rfind(head, 0) == 0 && line.back() == '"') {
                    words = line.substr(head.size(), line.size() - head.size() - 1);
                    return true;
                }
            return false;
        };
        for (std::string l; std::getline(lines, l);) {
            std::string words;
            if (shown(l, "Canvas/EnemyBar/Kill", words)) kills.push_back(words);
            if (shown(l, "Canvas/SuccessPanel/Rewards/HealthBonus", words)) health = words;
            if (l.rfind("UnlockedLevel0 = ", 0) == 0) unlocked = l.substr(17);
        }
        ASSERT_EQ(kills.size(), static_cast<size_t>(c.kills)) << out;
        EXPECT_EQ(kills.back(), "0") << out;
        ASSERT_FALSE(health.empty()) << out;
        EXPECT_GT(std::stoi(health), 0);
        EXPECT_LT(std::stoi(health), 100) << "the fights cost health";
        EXPECT_EQ(unlocked, std::to_string(c.unlockedAfter));
        EXPECT_NE(slurp(dir / "data" / "snapjaw.log").find("Level Complete"), std::string::npos);
    }
}

// The two old cats with plain bites only: the second one kills the crocodile.
TEST_F(PlayThrough, TheTwoOldCatsAreTooMuchForPlainBites) {
    std::ofstream(dir / "data" / "saved-keys.json") << R"({"Mode": 0, "Level": 7, "UnlockedLevel0": 7})";
    ASSERT_EQ(run("level7_two_cats_plain_bites.txt"), 0) << err << out;
    EXPECT_EQ(out, "Canvas/EnemyBar/Kill = \"1\"\nCanvas/EnemyBar/Kill = \"1\"\n");
}

}  // namespace

// People who sense the crocodile run from it and are still caught: level 10's tourists
// stand on the lane, the first bolts off it when the crocodile charges, and the script
// turns after it. All three eaten moves the level on to its big cat.
TEST_F(PlayThrough, FleeingPeopleAreRunDownAndEaten) {
    std::ofstream(dir / "data" / "saved-keys.json") << R"({"Mode": 0, "Level": 10, "UnlockedLevel0": 10})";
    ASSERT_EQ(run("level10_fleeing_people_caught.txt"), 0) << err << out;
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 5u) << out;
    EXPECT_EQ(lines[0], "Canvas/EnemyBar/Objective = \"Eat 3 tourists\"");
    // Where the first tourist stood, then where it ran to: well off the lane at x = 2.6.
    float x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    ASSERT_EQ(std::sscanf(lines[1].c_str(), "Runner at (%f, %f, %f)", &x0, &y0, &z0), 3) << lines[1];
    ASSERT_EQ(std::sscanf(lines[2].c_str(), "Runner at (%f, %f, %f)", &x1, &y1, &z1), 3) << lines[2];
    EXPECT_NEAR(x0, 2.6f, 0.01f);
    EXPECT_NEAR(z0, 32.0f, 0.01f);
    EXPECT_LT(x1, -3.0f) << lines[2];
    // Two run down on the lane, one left; then the one that fled is caught as well.
    EXPECT_EQ(lines[3], "Canvas/EnemyBar/Kill = \"1\"");
    EXPECT_EQ(lines[4], "Canvas/EnemyBar/Objective = \"Defeat the big cat\"");
    EXPECT_NE(slurp(dir / "data" / "snapjaw.log").find("running"), std::string::npos);
}
