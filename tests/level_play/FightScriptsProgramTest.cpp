// The snapjaw program plays the first fighting level headless from scripts of player
// input (tests/fixtures/level_play): a fight won, a fight lost to the revive offer and the
// failure panel, and each power-up through its button.
#include <gtest/gtest.h>

#include "Slurp.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using sjtest::slurp;

class FightScripts : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sj_fightscripts_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "saved-keys.json") << R"({"Mode": 0, "Level": 3, "UnlockedLevel0": 3})";
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& script) {
        std::string cmd = std::string(SJ_SNAPJAW_BIN) + " --headless --content " + SJ_SOURCE_DIR +
                          "/content --data-dir " + (dir / "data").string() + " --scene Mode0Gameplay --seed 1" +
                          " --script " + SJ_FIXTURES_DIR + "/level_play/" + script + " >" + (dir / "out").string() +
                          " 2>" + (dir / "err").string();
        int raw = std::system(cmd.c_str());
        std::istringstream lines(slurp(dir / "out"));
        out.clear();
        for (std::string l; std::getline(lines, l);) out.push_back(l);
        err = slurp(dir / "err");
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    // The value printed after "NAME = " on the n-th line that starts with NAME; a text
    // element's words come in quotes, which are taken off, and a hidden one is marked
    // "NAME (hidden) = ".
    std::string printed(const std::string& name, int n = 0) const {
        for (const std::string& l : out)
            for (const std::string& head : {name + " = ", name + " (hidden) = "})
                if (l.rfind(head, 0) == 0 && n-- == 0) {
                    std::string v = l.substr(head.size());
                    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
                    return v;
                }
        return "(not printed)";
    }
    float z(const std::string& path, int n = 0) const {
        for (const std::string& l : out)
            if (l.rfind(path + " at (", 0) == 0 && n-- == 0) {
                const std::string inner = l.substr(l.find('(') + 1);
                return std::stof(inner.substr(inner.rfind(',') + 1));
            }
        ADD_FAILURE() << path << " position " << n << " not printed";
        return 0;
    }
    fs::path dir;
    std::vector<std::string> out;
    std::string err;
};

TEST_F(FightScripts, TheBigCatIsFoughtBeatenEatenAndTheLevelWon) {
    ASSERT_EQ(run("fight_to_success.txt"), 0) << err;
    EXPECT_EQ(printed("Canvas/EnemyBar/Kill", 0), "1");
    EXPECT_EQ(printed("Canvas/EnemyBar/Kill", 1), "0");
    const int health = std::stoi(printed("Canvas/SuccessPanel/Rewards/HealthBonus"));
    EXPECT_LT(health, 100) << "the cat struck the crocodile";
    EXPECT_GT(health, 0);
    EXPECT_EQ(printed("UnlockedLevel0"), "4");
    std::string log = slurp(dir / "data" / "snapjaw.log");
    EXPECT_NE(log.find("enemyyyyyy0"), std::string::npos) << log;
}

TEST_F(FightScripts, TheBigCatKillsAWornCrocodileTheReviveOfferShowsThenTheFailurePanel) {
    ASSERT_EQ(run("fight_to_revive.txt"), 0) << err;
    const int offer = std::stoi(printed("Canvas/RevivePanel/ReviveText"));
    EXPECT_GT(offer, 0);
    EXPECT_LE(offer, 8);
}

TEST_F(FightScripts, EachPowerUpThroughItsButtonWithItsEffectAndTheLock) {
    ASSERT_EQ(run("power_ups.txt"), 0) << err;
    // Invisibility: counted from 10; the cat stays put with the crocodile 12 away.
    EXPECT_EQ(printed("Canvas/PowerUpTimer", 0), "10");
    EXPECT_NEAR(z("Players/Crocodile", 0), 10, 0.1f);
    EXPECT_NEAR(z("BigCat", 0), 22, 0.01f);
    EXPECT_NEAR(z("BigCat", 1), 22, 0.01f);
    // The locked speed button took nothing: still the invisibility's count.
    EXPECT_EQ(printed("Canvas/PowerUpTimer", 1), "7");
    // Speed: one second of backing up covers 8.
    EXPECT_EQ(printed("Canvas/PowerUpTimer", 2), "10");
    EXPECT_NEAR(z("Players/Crocodile", 1) - z("Players/Crocodile", 2), 8, 0.3f);
    // The attack boost: its own count from 10.
    EXPECT_EQ(printed("Canvas/PowerUpTimer", 3), "10");
}

}  // namespace
