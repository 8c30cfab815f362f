// The kill-target flow played through the program, headless, as a player taps it: from
// the first scene through the hub to its main menu, animal selection, level selection by
// place, a level and back. The run uses a
// content folder made of the shipped one plus a small stand-in gameplay scene, so the
// menus are tested on their own whatever the real level scene holds.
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

class KillTargetFlow : public sjtest::ScratchFolderTest {
protected:
    KillTargetFlow() : ScratchFolderTest("sj_killtarget") {}
    void SetUp() override {
        ScratchFolderTest::SetUp();
        fs::create_directories(dir / "data");
        makeContent();
    }

    // The shipped content with the stand-in gameplay scene; its build list gets "gameplay"
    // at the end when the shipped one does not list it.
    void makeContent() {
        const fs::path shipped = fs::path(SJ_SOURCE_DIR) / "content";
        const fs::path content = dir / "content";
        fs::create_directories(content / "scenes");
        for (const auto& entry : fs::directory_iterator(shipped)) {
            const std::string name = entry.path().filename().string();
            if (name != "scenes" && name != "build.json") fs::create_symlink(entry.path(), content / name);
        }
        for (const auto& entry : fs::directory_iterator(shipped / "scenes"))
            if (entry.path().filename() != "gameplay.json")
                fs::create_symlink(entry.path(), content / "scenes" / entry.path().filename());
        fs::copy_file(fs::path(SJ_FIXTURES_DIR) / "front_end" / "gameplay.json", content / "scenes" / "gameplay.json");
        std::string build = slurp(shipped / "build.json");
        if (build.find("\"gameplay\"") == std::string::npos) {
            size_t end = build.rfind(']');
            ASSERT_NE(end, std::string::npos);
            size_t last = build.find_last_not_of(" \n\t", end - 1);
            build.insert(last + 1, ",\n    \"gameplay\"");
        }
        std::ofstream(content / "build.json") << build;
    }

    // An empty scene starts on the first scene of the build, as the game does.
    int run(const std::string& scene, const fs::path& script) {
        auto r = sjtest::runCaptured(std::string(SJ_SNAPJAW_BIN) + " --headless --content " + (dir / "content").string() +
                                         " --data-dir " + (dir / "data").string() +
                                         (scene.empty() ? "" : " --scene " + scene) + " --seed 1 --script " +
                                         script.string(),
                                     dir);
        out = r.out;
        err = r.err;
        return r.status;
    }
    std::string out, err;
};

TEST_F(KillTargetFlow, FromTheMenuThroughAPurchaseAndAPlaceIntoALevelAndBack) {
    std::ofstream(dir / "data" / "saved-keys.json") << R"({"Coins": 350, "ConsentAd": 1})";
    ASSERT_EQ(run("", fs::path(SJ_FIXTURES_DIR) / "front_end" / "kill_target_flow.txt"), 0) << err;
    EXPECT_EQ(out,
              "CrocodileGreen = 1\n"
              "Coins = 50\n"
              "CrocodileDark = 1\n"
              "Coins = 50\n"
              "Tiger = (absent)\n"
              "Bike = 1\n"
              "level = 1\n"
              "levelselected = (absent)\n"
              "levelselected = 1\n");
    std::string keys = slurp(dir / "data" / "saved-keys.json");
    for (const char* saved : {"\"Coins\": 50", "\"CrocodileDark\": 1", "\"Bike\": 1", "\"levelselected\": 1"})
        EXPECT_NE(keys.find(saved), std::string::npos) << saved << " in " << keys;
    EXPECT_EQ(keys.find("\"Tiger\""), std::string::npos) << keys;
}

TEST_F(KillTargetFlow, TheMenuSwitchesItsPanelsAndEndsTheProgramOnlyWhenTheExitIsConfirmed) {
    // Esc is the exit button's key (it opens the question), then the question's no.
    std::ofstream(dir / "steps.txt") << "key Esc\n"
                                        "wait 0.2\n"
                                        "expect-active Canvas/ExitPanel true\n"
                                        "key Esc\n"
                                        "wait 0.2\n"
                                        "expect-active Canvas/ExitPanel false\n"
                                        "tap Canvas/HowTo\n"
                                        "wait 0.2\n"
                                        "expect-active Canvas/HowToPlay true\n"
                                        "tap Canvas/HowToPlay/Close\n"
                                        "wait 0.2\n"
                                        "expect-active Canvas/HowToPlay false\n"
                                        "tap Canvas/Exit\n"
                                        "wait 0.2\n"
                                        "expect-active Canvas/ExitPanel true\n"
                                        "tap Canvas/ExitPanel/No\n"
                                        "wait 0.2\n"
                                        "expect-active Canvas/ExitPanel false\n"
                                        "print-key Coins\n"
                                        "tap Canvas/Exit\n"
                                        "wait 0.2\n"
                                        "tap Canvas/ExitPanel/Yes\n"
                                        "wait 0.2\n"
                                        "print-key Bike\n"  // never reached: the program has ended
                                        "wait 30\n";
    ASSERT_EQ(run("mainmenu", dir / "steps.txt"), 0) << err;
    EXPECT_EQ(out, "Coins = (absent)\n");
}

TEST_F(KillTargetFlow, TheMenusLoadsOfScenesTheGameDoesNotShipLeaveItRunning) {
    std::ofstream(dir / "steps.txt") << "expect-scene mainmenu\n"
                                        "call Canvas MainMenuHandler.delay\n"
                                        "wait 0.5\n"
                                        "call Canvas MainMenuHandler.SelectCarAndGo\n"
                                        "wait 0.5\n"
                                        "expect-scene mainmenu\n"
                                        "expect-active Canvas/Loading false\n"
                                        "tap Canvas/Play\n"
                                        "wait 0.3\n"
                                        "expect-scene TruckSelection\n";
    ASSERT_EQ(run("mainmenu", dir / "steps.txt"), 0) << err;
    std::string log = slurp(dir / "data" / "snapjaw.log");
    for (const char* scene : {"'GamePlay'", "'FirstFinalTrack_RGK'"}) {
        size_t at = log.find(scene);
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find(scene, at + 1), std::string::npos) << "one line for " << scene;
    }
}

}  // namespace
