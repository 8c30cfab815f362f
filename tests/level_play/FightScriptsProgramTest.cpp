// The snapjaw program plays the first fighting level headless from scripts of player
// input (tests/fixtures/level_play): its two walkers eaten, then a fight won, a fight lost
// to the revive offer and the failure panel, and each power-up through its button.
#include <gtest/gtest.h>

#include "ScratchFolderTest.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using sjtest::slurp;

class FightScripts : public sjtest::ScratchFolderTest {
protected:
    FightScripts() : ScratchFolderTest("sj_fightscripts") {}
    void SetUp() override {
        ScratchFolderTest::SetUp();
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "saved-keys.json") << R"({"Mode": 0, "Level": 3, "UnlockedLevel0": 3})";
    }

    int run(const std::string& script) {
        auto r = sjtest::runCaptured(std::string(SJ_SNAPJAW_BIN) + " --headless --content " + SJ_SOURCE_DIR +
                                         "/content --data-dir " + (dir / "data").string() +
                                         " --scene Mode0Gameplay --seed 1 --script " + SJ_FIXTURES_DIR +
                                         "/level_play/" + script,
                                     dir);
        std::istringstream lines(r.out);
        out.clear();
        for (std::string l; std::getline(lines, l);) out.push_back(l);
        err = r.err;
        return r.status;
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
    // Where the n-th "PATH at (x, y, z)" line puts the object, on the ground (x, z).
    std::pair<float, float> at(const std::string& path, int n = 0) const {
        for (const std::string& l : out)
            if (l.rfind(path + " at (", 0) == 0 && n-- == 0) {
                float x = 0, y = 0, z = 0;
                if (std::sscanf(l.c_str() + path.size(), " at (%f, %f, %f)", &x, &y, &z) == 3) return {x, z};
            }
        ADD_FAILURE() << path << " position " << n << " not printed";
        return {0, 0};
    }
    static float apart(std::pair<float, float> a, std::pair<float, float> b) {
        return std::hypot(a.first - b.first, a.second - b.second);
    }
    std::vector<std::string> out;
    std::string err;
};

TEST_F(FightScripts, TheBigCatIsFoughtBeatenEatenAndTheLevelWon) {
    ASSERT_EQ(run("fight_to_success.txt"), 0) << err;
    EXPECT_EQ(printed("Canvas/EnemyBar/Kill", 0), "2") << "the walkers first";
    EXPECT_EQ(printed("Canvas/EnemyBar/Kill", 1), "1") << "then the cat";
    EXPECT_EQ(printed("Canvas/EnemyBar/Kill", 2), "0");
    const int health = std::stoi(printed("Canvas/SuccessPanel/Rewards/HealthBonus"));
    EXPECT_LT(health, 100) << "the cat struck the crocodile";
    EXPECT_GT(health, 0);
    EXPECT_EQ(printed("Canvas/SuccessPanel/Rewards/KillBonus"), "2 x 100") << "the walkers eaten are paid";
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
    // Invisibility: counted from 10; the cat stays put while the crocodile walks from out
    // of its sight (16) to well inside it.
    EXPECT_EQ(printed("Canvas/PowerUpTimer", 0), "10");
    const std::pair<float, float> catAt{0, 60};
    EXPECT_GT(apart(at("Players/Crocodile", 0), catAt), 16);
    EXPECT_LT(apart(at("Players/Crocodile", 1), catAt), 13);
    for (int n = 0; n < 3; ++n) EXPECT_LT(apart(at("Levels/Level3/Cat0", n), catAt), 0.01f) << n;
    // The locked speed button took nothing: still the invisibility's count.
    EXPECT_EQ(printed("Canvas/PowerUpTimer", 1), "7");
    // Speed: one second of backing up covers 8.
    EXPECT_EQ(printed("Canvas/PowerUpTimer", 2), "10");
    EXPECT_NEAR(apart(at("Players/Crocodile", 2), at("Players/Crocodile", 3)), 8, 0.3f);
    // The attack boost: its own count from 10.
    EXPECT_EQ(printed("Canvas/PowerUpTimer", 3), "10");
}

}  // namespace
