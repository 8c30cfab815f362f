#include <gtest/gtest.h>

#include "ScratchFolderTest.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using RunResult = sjtest::CapturedRun;

using sjtest::slurp;

class Program : public sjtest::ScratchFolderTest {
protected:
    Program() : ScratchFolderTest("sj_program") {}

    RunResult run(const std::string& args, const std::string& environment = "") {
        // A run that hangs fails the test (status 124) instead of stalling the suite.
        return sjtest::runCaptured(
            environment + "timeout 120 " + std::string(SJ_SNAPJAW_BIN) + " --content " + content.string() + " " + args, dir);
    }
    fs::path script(const std::string& text) {
        fs::path p = dir / "steps.txt";
        std::ofstream(p) << text;
        return p;
    }
    fs::path content = fs::path(SJ_SOURCE_DIR) / "content";
};

// A player who consented before: the first scene shows its splash for eight seconds and
// goes on to the hub, the first menu.
TEST_F(Program, HeadlessRunGoesFromTheFirstSceneIntoTheHubAndSeedsTheDefaults) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "saved-keys.json") << R"({"ConsentAd": 1})";
    RunResult r = run("--headless --data-dir " + (dir / "data").string() + " --seconds 9");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string keys = slurp(dir / "data" / "saved-keys.json");
    EXPECT_NE(keys.find("\"Coins\": 50"), std::string::npos) << keys;
    EXPECT_NE(keys.find("\"Sounds\": 1.0"), std::string::npos) << keys;
    EXPECT_NE(r.err.find("scene Hub (build index 1)"), std::string::npos) << r.err;
    EXPECT_NE(slurp(dir / "data" / "snapjaw.log").find("scene AdsConsent"), std::string::npos);
}

TEST_F(Program, ScriptDrivesTheRunAndReportsAFailedExpectationWithItsLine) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "saved-keys.json") << R"({"ConsentAd": 1})";
    fs::path ok = script("expect-scene AdsConsent\nwait 8.2\nexpect-scene Hub\nprint-key Coins\n");
    RunResult r = run("--headless --data-dir " + (dir / "data").string() + " --script " + ok.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Coins = 50\n");

    fs::path bad = script("wait 0.5\n\n# still on the splash\nexpect-scene Hub\n");
    r = run("--headless --data-dir " + (dir / "data").string() + " --script " + bad.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("steps.txt:4: expected scene Hub, but the scene is AdsConsent"), std::string::npos)
        << r.err;
}

TEST_F(Program, CallInvokesADescribedOperationLikeASceneControl) {
    fs::path s = script("wait 0.1\ncall Canvas/LoadingPanel Async_Loading.loadButton\nwait 0.5\nexpect-scene Hub\n"
                        "call Hub LoadSceneControl.Load\nwait 1.5\nexpect-scene Pl_mainmenu\n");
    // The loader is inactive until the hub shows it, so its routine cannot start; the
    // hub's own control, called the same way, takes the game on.
    RunResult r = run("--headless --scene Hub --data-dir " + (dir / "data").string() + " --script " + s.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("couldn't be started because the game object 'LoadingPanel' is inactive"),
              std::string::npos);
}

TEST_F(Program, BadInputStopsWithOneLineAndStatusTwo) {
    struct Case {
        std::string args, message;
    };
    fs::path badScript = script("wait 1\njump 3\n");
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--seconds soon", "--seconds needs a number of seconds, not 'soon'"},
        {"--seed", "option --seed needs a value"},
        {"--seconds 1e400", "--seconds needs a number of seconds, not '1e400'"},
        {"--seed 4294967296", "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
        {"--size 640x", "--size needs WIDTHxHEIGHT, at least 160x120, not '640x'"},
        {"--size 99999999999x480", "--size needs WIDTHxHEIGHT"},
        {"--size 640x480x2", "--size needs WIDTHxHEIGHT"},
        {"--headless --scene Nowhere", "unknown scene 'Nowhere'"},
        {"--headless --script " + badScript.string(), "steps.txt:2: unknown command 'jump'"},
        {"--headless --script " + (dir / "missing.txt").string(), "missing.txt: cannot be read"},
    };
    for (const Case& c : cases) {
        RunResult r = run("--data-dir " + (dir / "data").string() + " " + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << " -> " << r.err;
    }
}

TEST_F(Program, ScriptsThatAreNotRegularFilesOrHoldNumbersBeyondADoubleAreRefused) {
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        std::string script;
        int status;
        std::string message;
    };
    auto steps = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    const Case cases[] = {
        {steps("tiny.txt", "wait 1e-320\nexpect-scene AdsConsent\n"), 0, ""},  // a tiny wait is a wait
        {steps("under.txt", "\nwait 1e-400\n"), 2, "under.txt:2: wait needs a number of seconds, not '1e-400'"},
        {steps("over.txt", "wait 1e400\n"), 2, "over.txt:1: wait needs a number of seconds, not '1e400'"},
        {(dir / "folder").string(), 2, "folder: is a folder, not a file"},
        {(dir / "pipe").string(), 2, "pipe: is not a regular file"},
        {"/dev/zero", 2, "/dev/zero: is not a regular file"},
    };
    for (const Case& c : cases) {
        RunResult r = run("--headless --seconds 0.2 --data-dir " + (dir / "data").string() + " --script " + c.script);
        EXPECT_EQ(r.status, c.status) << c.script << " -> " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " -> " << r.err;
    }
}

TEST_F(Program, ANumberBeyondADoubleInAnyContentFileStopsTheGameNamingTheFileAndLine) {
    const std::pair<const char*, const char*> files[] = {
        {"build.json", R"({ "scenes": ["Start"] })"},
        {"assets.json", R"({ "textures": { "white": { "width": 1, "height": 1, "color": [1, 1, 1] } } })"},
        {"scenes/Start.json", R"({ "objects": [ { "template": "Thing", "position": [0, 0, 0] } ] })"},
        {"templates/Thing.json", R"({ "objects": [ { "name": "Thing", "scale": [1, 1, 1] } ] })"},
    };
    content = dir / "content";
    auto writeAll = [&](const std::string& damaged) {
        fs::create_directories(content / "scenes");
        fs::create_directories(content / "templates");
        for (const auto& [name, text] : files) {
            std::string t = text;
            // The first number of the damaged file, or the scene list's closing bracket.
            if (name == damaged) t.replace(t.find_first_of("1]0"), 1, name == std::string("build.json") ? ", 1e400]" : "-1e999");
            std::ofstream(content / name) << "\n" << t;
        }
    };
    writeAll("");
    RunResult r = run("--headless --seconds 0.2 --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& [name, text] : files) {
        writeAll(name);
        r = run("--headless --seconds 0.2 --data-dir " + (dir / "data").string());
        EXPECT_EQ(r.status, 2) << name << " -> " << r.err;
        EXPECT_NE(r.err.find(name + std::string(": malformed JSON: line 2")), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("number overflow parsing"), std::string::npos) << r.err;
    }
}

// Only the scene being loaded is read, so a bad scene of the build list is found when the
// game goes to it (first or later) or by the content check, and every way stops with
// status 2 naming the file and the object.
TEST_F(Program, SceneFileErrorStopsTheGameNamingFileAndObject) {
    content = fs::path(SJ_FIXTURES_DIR) / "bad_content";
    fs::path next = script("wait 0.2\ncall Next BuildOrderLoadControl.Load\nwait 0.5\nexpect-scene Good\n");
    const std::string ways[] = {"--headless --scene Broken", "--headless --script " + next.string(), "--check-content"};
    for (const std::string& args : ways) {
        RunResult r = run("--data-dir " + (dir / "data").string() + " " + args);
        EXPECT_EQ(r.status, 2) << args << " -> " << r.err;
        EXPECT_NE(r.err.find("Broken.json: Canvas/Loader: Async_Loading.loadingSlider: no object at path 'Canvas/Gone'"),
                  std::string::npos)
            << args << " -> " << r.err;
    }
    // The good scene alone plays.
    RunResult r = run("--headless --seconds 0.2 --data-dir " + (dir / "data").string());
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(Program, TheMenusPlayButtonGoesOnToPlayerSelectionAfterASecond) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "saved-keys.json") << R"({"ConsentAd": 1})";
    fs::path s = script("wait 8.2\nexpect-scene Hub\ntap Canvas/Missions\nwait 1.5\nexpect-scene Pl_mainmenu\n"
                        "tap Canvas/Play\nwait 0.5\nexpect-active Canvas/LoadingImage true\nexpect-scene Pl_mainmenu\n"
                        "wait 1\nexpect-scene PlayerSelection\n");
    RunResult r = run("--headless --data-dir " + (dir / "data").string() + " --script " + s.string());
    EXPECT_EQ(r.status, 0) << r.err;
}

// Started on the main menu, as a developer may (no ad facade yet: the placements skip);
// the showroom is one button away and leads back.
TEST_F(Program, TheMainMenuReachesTheShowroomAndComesBack) {
    fs::path s = script("wait 0.2\ntap Canvas/Showroom\nwait 0.1\n"
                        "expect-active Canvas/LoadingPanel true\nwait 1.4\nexpect-scene Showroom\n"
                        "tap Canvas/Back\nwait 1.5\nexpect-scene Pl_mainmenu\n");
    RunResult r = run("--headless --scene Pl_mainmenu --data-dir " + (dir / "data").string() + " --script " +
                      s.string());
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(Program, LevelButtonsOpenOnlyUnlockedLevelsAndPlayStartsTheChosenOne) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "saved-keys.json") << R"({"UnlockedLevel0": 1})";
    fs::path s = script("wait 0.5\ntap Canvas/Levels/Level3\nwait 0.2\nprint-key Level\n"
                        "tap Canvas/Levels/Level1\nwait 0.2\nprint-key Level\ntap Canvas/Play\nwait 1.5\n"
                        "expect-scene Mode0Gameplay\n");
    RunResult r = run("--headless --scene LevelSelection --data-dir " + (dir / "data").string() +
                      " --script " + s.string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Level = (absent)\nLevel = 1\n");  // a closed level is not chosen
}

// A run whose saves never reach the disk ends with status 3 and the reason, not with a
// clean 0. No file may grow past 0 bytes here (a file size limit binds root too, where
// permissions would not); the output goes through a pipe, which the limit leaves alone.
TEST_F(Program, ARunWhoseProgressCannotBeSavedEndsWithStatusThree) {
    const fs::path data = dir / "data";
    std::string cmd = "trap '' XFSZ; ulimit -f 0; " + std::string(SJ_SNAPJAW_BIN) + " --content " +
                      SJ_SOURCE_DIR + "/content --headless --data-dir " + data.string() + " --seconds 3 2>&1";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    int raw = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(raw)) << output;
    EXPECT_EQ(WEXITSTATUS(raw), 3) << output;
    EXPECT_NE(output.find("snapjaw: progress could not be saved: cannot write " + (data / "saved-keys.json").string()),
              std::string::npos)
        << output;
    EXPECT_NE(output.find(std::strerror(EFBIG)), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(data / "saved-keys.json"));
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find("saved-keys.json.tmp"), std::string::npos) << entry.path();
}

TEST_F(Program, EscapeInAScriptPausesAndASecondPressResumes) {
    fs::path s = script("wait 1\ntap Canvas/MissionPanel/OkButton\nwait 1\n"
                        "expect-active Canvas/PausePanel false\n"
                        "key Esc\nwait 0.3\nexpect-active Canvas/PausePanel true\n"
                        "key Esc\nwait 0.3\nexpect-active Canvas/PausePanel false\n");
    RunResult r = run("--headless --scene Mode0Gameplay --data-dir " + (dir / "data").string() + " --script " +
                      s.string());
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(Program, QuotedPathsAndTheShownTextOfAnElement) {
    fs::path s = script("wait 0.5\nprint-position \"CameraRig/Main Camera\"\n"
                        "expect-active \"CameraRig/Main Camera\" true\n"
                        "print-text Canvas/EnemyBar/Caption\nprint-text Canvas/PausePanel/ResumeButton/Label\n"
                        "print-text CameraRig\n");
    RunResult r = run("--headless --scene Mode0Gameplay --data-dir " + (dir / "data").string() + " --script " +
                      s.string());
    EXPECT_EQ(r.status, 1);  // the last step names an object without a text
    EXPECT_NE(r.out.find("CameraRig/Main Camera at ("), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Canvas/EnemyBar/Caption (hidden) = \""), std::string::npos) << r.out;  // before play
    EXPECT_NE(r.out.find("Canvas/PausePanel/ResumeButton/Label (hidden) = \""), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("steps.txt:6: object 'CameraRig' has no Text"), std::string::npos) << r.err;
}

TEST_F(Program, AScreenshotAsTheLastStepIsWrittenToAQuotedPath) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const fs::path shot = dir / "last shot.png";
    fs::path s = script("wait 0.3\nscreenshot \"" + shot.string() + "\"\n");
    // The window's system libraries keep a few blocks to the end that the sanitizer
    // builds' leak check would count; the program is not theirs to judge here.
    RunResult r = run("--scene Pl_mainmenu --size 320x180 --data-dir " + (dir / "data").string() + " --script " +
                          s.string(),
                      "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(fs::exists(shot)) << r.err;
    EXPECT_GT(fs::file_size(shot), 100u);
}

TEST_F(Program, HelpAndVersion) {
    RunResult r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--script FILE"), std::string::npos);
    r = run("--version");
    EXPECT_EQ(r.out.rfind("snapjaw ", 0), 0u);
}

}  // namespace

namespace {

// The engine showcase: ground, a water volume, walkers on the navigation mesh and a
// crate pushed into the water, checked by a script as a player's run would be.
TEST(Showcase, SandboxSceneBehavesAsItsScriptExpects) {
    fs::path data = fs::temp_directory_path() / ("sj_sandbox_" + std::to_string(::getpid()));
    fs::remove_all(data);
    std::string cmd = std::string(SJ_SNAPJAW_BIN) + " --headless --content " + SJ_SOURCE_DIR +
                      "/content --scene Sandbox --data-dir " + data.string() + " --script " +
                      SJ_FIXTURES_DIR + "/scripts/sandbox.txt >" + (data.string() + ".out") + " 2>&1";
    int raw = std::system(cmd.c_str());
    std::string output = slurp(data.string() + ".out");
    EXPECT_EQ(WEXITSTATUS(raw), 0) << output;
    // the shipped, baked mesh is used: nothing is baked at load
    EXPECT_EQ(output.find("baking the mesh"), std::string::npos) << output;
    fs::remove_all(data);
    fs::remove(data.string() + ".out");
}

}  // namespace
