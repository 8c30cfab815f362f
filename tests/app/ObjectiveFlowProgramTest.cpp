// The snapjaw program walks the objective flow headless, as a player does: from the
// first scene through the hub, the main menu, player selection (buying animal 1), mode and
// level selection into a level of mode 1, and back through next level to level selection.
#include <gtest/gtest.h>

#include "ScratchFolderTest.h"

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

class ObjectiveFlow : public sjtest::ScratchFolderTest {
protected:
    ObjectiveFlow() : ScratchFolderTest("sj_objective_flow") {}
    void SetUp() override {
        ScratchFolderTest::SetUp();
        fs::create_directories(dir / "data");
    }

    int run(const std::string& args) {
        auto r = sjtest::runCaptured(std::string(SJ_SNAPJAW_BIN) + " --headless --content " + SJ_SOURCE_DIR +
                                         "/content --data-dir " + (dir / "data").string() + " --seed 1 " + args,
                                     dir);
        out = r.out;
        err = r.err;
        return r.status;
    }
    std::string out, err;
};

TEST_F(ObjectiveFlow, FromTheFirstSceneIntoALevelAndBackToLevelSelection) {
    std::ofstream(dir / "data" / "saved-keys.json") << R"({"TotalEarning": 1200, "UnlockMode1": 1, "Music": 0.3})";
    ASSERT_EQ(run("--script " + std::string(SJ_FIXTURES_DIR) + "/front_end/objective_flow.txt"), 0) << err;
    EXPECT_EQ(out,
              "ConsentAd = 1\n"          // ticked and confirmed on the first scene
              "Music = 1.0\n"             // the first main menu of the run: full volume
              "Player0 = 1\n"             // animal 0 and the first skins are always owned
              "Player1Color0 = 1\n"
              "Player1 = 1\n"             // bought for its 1000 coins
              "TotalEarning = 200\n"
              "Player = 1\n"              // written when play goes on to mode selection
              "Mode = 1\n"
              "UnlockedLevel1 = 0\n"      // the first visit to mode 1 creates its progress
              "Level = 0\n"
              "UnlockedLevel1 = 1\n"      // the won level opened the next one
              "UnlockedLevel1 = 2\n");    // and the free unlock one more
    std::string keys = slurp(dir / "data" / "saved-keys.json");
    EXPECT_NE(keys.find("\"Player\": 1"), std::string::npos) << keys;
    EXPECT_NE(keys.find("\"UnlockedLevel1\": 2"), std::string::npos) << keys;
    EXPECT_NE(keys.find("\"Coins\": 50"), std::string::npos) << keys;  // the first scene's defaults
}

TEST_F(ObjectiveFlow, AnimalOneIsRefusedWithTooFewCoins) {
    std::ofstream(dir / "data" / "saved-keys.json") << R"({"TotalEarning": 999})";
    // The dialog bounces open for a second; its close control is pressed once it stands.
    std::ofstream(dir / "steps.txt") << "expect-scene PlayerSelection\n"
                                        "tap Canvas/Next\nwait 0.1\ntap Canvas/Buy\nwait 1.1\n"
                                        "expect-active Canvas/InsufficientCash true\n"
                                        "tap Canvas/InsufficientCash/Box/Close\nwait 0.1\n"
                                        "expect-active Canvas/InsufficientCash false\n"
                                        "tap Canvas/Buy\nwait 1.1\nexpect-active Canvas/InsufficientCash true\n"
                                        "key Esc\nwait 0.1\nexpect-active Canvas/InsufficientCash false\n"
                                        "print-key Player1\nprint-key TotalEarning\n"
                                        "expect-active Canvas/Play false\nexpect-active Canvas/Lock true\n";
    ASSERT_EQ(run("--scene PlayerSelection --script " + (dir / "steps.txt").string()), 0) << err;
    EXPECT_EQ(out, "Player1 = (absent)\nTotalEarning = 999\n");
}

}  // namespace
