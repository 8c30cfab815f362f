// The playtest bot run through the program as CI runs it: every level of every gameplay
// scene of the build won within its limit; a recorded run replayed to the same end state,
// and not with another seed; results reported per level, in a table and as JSON; bad
// command lines and tapes refused.
#include <gtest/gtest.h>

#include "ScratchFolderTest.h"
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

namespace {

namespace fs = std::filesystem;

using sjtest::slurp;

struct ProgramRun {
    int status = -1;
    std::string out, err;
    double wallSeconds = 0;
    // The "end state HASH" line of the output.
    std::string endState() const {
        std::smatch m;
        return std::regex_search(out, m, std::regex("end state ([0-9a-f]{16})")) ? m[1].str() : "";
    }
};

class Playtest : public sjtest::ScratchFolderTest {
protected:
    Playtest() : ScratchFolderTest("sj_playtest") {}

    ProgramRun run(const std::string& args, const std::string& environment = "") {
        const auto start = std::chrono::steady_clock::now();
        auto captured = sjtest::runCaptured(environment + std::string(SJ_SNAPJAW_BIN) + " --content " + SJ_SOURCE_DIR +
                                                "/content --data-dir " + (dir / "data").string() + " " + args,
                                            dir);
        ProgramRun r;
        r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        r.status = captured.status;
        r.out = std::move(captured.out);
        r.err = std::move(captured.err);
        return r;
    }
    std::string path(const char* name) const { return (dir / name).string(); }
};

TEST_F(Playtest, WinsEveryLevelOfEveryGameplaySceneWithinItsLimit) {
    // No level the bot wins takes longer than this; a level it cannot win gives up then.
    ProgramRun r = run("--playtest --seconds 150 --report " + path("report.json"));
    std::cout << "playtest of every level: " << r.wallSeconds << " s wall time\n" << r.out;
    ::testing::Test::RecordProperty("wall_seconds", std::to_string(r.wallSeconds));
    nlohmann::json report = nlohmann::json::parse(slurp(dir / "report.json"));
    const auto& levels = report.at("levels");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The objective-flow scene's three levels at least; new gameplay scenes join by themselves.
    std::set<int> mode0;
    for (const auto& l : levels) {
        const std::string where = l.at("scene").get<std::string>() + " level " + std::to_string(l.at("level").get<int>());
        EXPECT_TRUE(l.at("won").get<bool>()) << where << ": " << l.dump();
        if (!l.at("limit").is_null()) {
            EXPECT_LE(l.at("time").get<double>(), l.at("limit").get<double>()) << where;
        }
        if (l.at("scene") == "Mode0Gameplay") mode0.insert(l.at("level").get<int>());
        // One progress line per level on standard error.
        EXPECT_NE(r.err.find("playtest: " + where + ": won"), std::string::npos) << where;
    }
    // Every level of the mode-0 scene's level table, as its file lays them out.
    nlohmann::json scene = nlohmann::json::parse(slurp(fs::path(SJ_SOURCE_DIR) / "content/scenes/Mode0Gameplay.json"));
    size_t tableSize = 0;
    std::function<void(const nlohmann::json&)> look = [&](const nlohmann::json& o) {
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("class", "") == "ObjectiveHandler") tableSize = c.at("AllObjectives").size();
        for (const auto& child : o.value("children", nlohmann::json::array())) look(child);
    };
    for (const auto& o : scene.at("objects")) look(o);
    ASSERT_GE(tableSize, 3u);
    std::set<int> all;
    for (int i = 0; i < static_cast<int>(tableSize); ++i) all.insert(i);
    EXPECT_EQ(mode0, all);
    EXPECT_NE(r.out.find(std::to_string(levels.size()) + " of " + std::to_string(levels.size()) + " levels won"),
              std::string::npos)
        << r.out;
}

TEST_F(Playtest, ARecordedRunReplaysToTheSameEndStateAndNotWithAnotherSeed) {
    // A whole level with two objectives, walkers and deer, from the mission statement to
    // the success panel.
    ProgramRun rec = run("--playtest --scene Mode0Gameplay --level 2 --seed 7 --record " + path("level2.tape"));
    ASSERT_EQ(rec.status, 0) << rec.err;
    ASSERT_FALSE(rec.endState().empty()) << rec.out;
    ProgramRun replay = run("--headless --replay " + path("level2.tape") + " --report " + path("replay.json"));
    EXPECT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(replay.endState(), rec.endState());
    auto replayed = nlohmann::json::parse(slurp(dir / "replay.json")).at("levels").at(0);
    EXPECT_TRUE(replayed.at("won").get<bool>());
    // The walkers and the deer eaten, and the bonus paid, as in the recording.
    EXPECT_GE(replayed.at("kills").get<int>(), 2);
    EXPECT_GT(replayed.at("coins").get<int>(), 0);

    // Mid-level, while the walkers are about: each walks to a random pace drawn when it
    // is spawned, so another seed is another state - and each tape replays to its own.
    ProgramRun a = run("--playtest --scene Mode0Gameplay --level 0 --seconds 8 --seed 7 --record " + path("a.tape"));
    ProgramRun b = run("--playtest --scene Mode0Gameplay --level 0 --seconds 8 --seed 8 --record " + path("b.tape"));
    EXPECT_EQ(a.status, 1) << "eight seconds do not finish the level";
    ASSERT_FALSE(a.endState().empty());
    EXPECT_NE(a.endState(), b.endState());
    EXPECT_EQ(run("--headless --replay " + path("a.tape")).endState(), a.endState());
    EXPECT_EQ(run("--headless --replay " + path("b.tape")).endState(), b.endState());

    // The tape's seed is what the replay uses: change it and the replay notices.
    std::string tape = slurp(dir / "b.tape");
    size_t at = tape.find("\"seed\":8");
    ASSERT_NE(at, std::string::npos);
    tape.replace(at, 8, "\"seed\":7");
    std::ofstream(dir / "b.tape", std::ios::trunc) << tape;
    ProgramRun changed = run("--headless --replay " + path("b.tape"));
    EXPECT_EQ(changed.status, 1);
    EXPECT_EQ(changed.endState(), a.endState());
    EXPECT_NE(changed.err.find("the replay ended in another state than the recording"), std::string::npos)
        << changed.err;
}

TEST_F(Playtest, AKillTargetRunAmongFleeingPeopleReplaysExactlyAndAnotherSeedEndsElsewhere) {
    // Five people who sense the crocodile and run for it over the navigation mesh, on
    // routes the random numbers choose.
    ProgramRun a = run("--playtest --scene gameplay --level 5 --seed 7 --record " + path("a.tape"));
    if (a.status == 2 && (a.err.find("unknown scene 'gameplay'") != std::string::npos ||
                          a.err.find("'gameplay' is not a gameplay scene") != std::string::npos))
        GTEST_SKIP() << "this build has no kill-target gameplay scene yet";
    ASSERT_EQ(a.status, 0) << a.out << a.err;
    ProgramRun b = run("--playtest --scene gameplay --level 5 --seed 8 --record " + path("b.tape"));
    ASSERT_EQ(b.status, 0) << b.out << b.err;
    EXPECT_NE(a.endState(), b.endState());
    ProgramRun replayA = run("--headless --replay " + path("a.tape"));
    EXPECT_EQ(replayA.status, 0) << replayA.err;
    EXPECT_EQ(replayA.endState(), a.endState());
    ProgramRun replayB = run("--headless --replay " + path("b.tape"));
    EXPECT_EQ(replayB.status, 0) << replayB.err;
    EXPECT_EQ(replayB.endState(), b.endState());
}

TEST_F(Playtest, ARecordedRunWatchedInAWindowEndsInTheSameStateAsHeadless) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ProgramRun rec = run("--playtest --scene Mode0Gameplay --level 0 --seconds 3 --record " + path("short.tape"));
    ASSERT_FALSE(rec.endState().empty()) << rec.err;
    // Drawn at the game's own pace, with the HUD; the player's devices are not listened to.
    // (Mesa's software renderer keeps a few allocations to the end: no leak check here.)
    ProgramRun shown = run("--replay " + path("short.tape") + " --screenshot " + path("end.png"),
                           "SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 ");
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.endState(), rec.endState());
    EXPECT_TRUE(fs::exists(dir / "end.png"));
}

TEST_F(Playtest, ALevelNotWonInTheTimeAllowedFailsTheRunAndSaysWhy) {
    ProgramRun r = run("--playtest --scene Mode0Gameplay --level 1 --seconds 3 --report " + path("report.json"));
    EXPECT_EQ(r.status, 1);
    auto level = nlohmann::json::parse(slurp(dir / "report.json")).at("levels").at(0);
    EXPECT_EQ(level.at("scene"), "Mode0Gameplay");
    EXPECT_EQ(level.at("level"), 1);
    EXPECT_FALSE(level.at("won").get<bool>());
    EXPECT_EQ(level.at("limit").get<double>(), 150);
    EXPECT_EQ(level.at("health").get<double>(), 100);
    EXPECT_EQ(level.at("coins").get<int>(), 0);
    EXPECT_NE(r.err.find("playtest: Mode0Gameplay level 1: LOST (gave up after 3 s)"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("0 of 1 levels won"), std::string::npos) << r.out;
}

TEST_F(Playtest, RefusesBadCommandLinesAndTapes) {
    std::ofstream(dir / "notatape.json") << R"({"levels": []})";
    std::ofstream(dir / "stranger.tape") << R"({"tape": 1, "seed": 1, "levels": [{"scene": "Splash", "level": 0, "frames": []}]})";
    struct Case {
        std::string args, says;
    };
    for (const Case& c : {
             Case{"--playtest --scene Demo", "'Demo' is not a gameplay scene of the build list"},
             Case{"--playtest --scene Mode0Gameplay --level 99", "Mode0Gameplay has levels 0 to "},
             Case{"--playtest --scene Mode0Gameplay --level 99", ", not 99"},
             Case{"--playtest --level 1", "--level needs --scene"},
             Case{"--level 1", "--level needs --playtest"},
             Case{"--record x.tape", "--record needs --playtest"},
             Case{"--playtest --replay x.tape", "cannot be used together"},
             Case{"--playtest --level two --scene Mode0Gameplay", "--level needs a level number, not 'two'"},
             Case{"--replay " + path("missing.tape"), "missing.tape: cannot be read"},
             Case{"--replay " + path("notatape.json"), "not a recorded run"},
             Case{"--replay " + path("stranger.tape"), "'Splash' is not a gameplay scene of the build list"},
         }) {
        ProgramRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }
}

}  // namespace
