/*
 * Plays the chosen levels with a LevelRunner, or feeds a recorded tape back through one, and turns
 * the results into output and an exit status. Both ways gather one LevelResult per finished level,
 * in playing order, and hand them to finish. The hash over those results ties them together: a
 * recording stores it in the tape, and a replay compares its own with it. Arguments, scene names
 * and the tape are checked before a runner is made, so a refused call plays nothing.
 */
#include "playtest/PlaytestProgram.h"

#include <ostream>
#include <vector>

#include "platform/core/Engine.h"
#include "playtest/EndStateHash.h"
#include "playtest/GameplayScenes.h"
#include "playtest/InputTape.h"
#include "playtest/LevelRunner.h"
#include "playtest/LevelSession.h"
#include "playtest/PlaytestReport.h"

namespace sj {
namespace {

// The run's hash folds in every level's, in the order played.
std::string runHash(const std::vector<LevelResult>& results) {
    // Each endHash must start with hexadecimal digits that fit an unsigned long long, since
    // std::stoull throws on other text.
    EndStateHash h;
    for (const LevelResult& r : results) h.addNumber(std::stoull(r.endHash, nullptr, 16));
    return h.hex();
}

// The table and the hash are out before the report is tried, so a failing report still leaves them
// behind. Lost levels do not change this status.
int finish(const std::vector<LevelResult>& results, const std::string& report, std::ostream& out,
           std::ostream& err) {
    writeTable(out, results);
    out << "end state " << runHash(results) << "\n";
    if (!report.empty()) {
        std::string bad = writeJsonReport(report, results);
        if (!bad.empty()) {
            err << "snapjaw: " << bad << "\n";
            return 2;
        }
    }
    return 0;
}

}  // namespace

int runPlaytest(PlaytestWorld world, const PlaytestOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<GameplayScene> scenes = findGameplayScenes(world.engine);
    if (!options.scene.empty()) {
        std::erase_if(scenes, [&](const GameplayScene& s) { return s.name != options.scene; });
        if (scenes.empty()) {
            err << "snapjaw: '" << options.scene << "' is not a gameplay scene of the build list\n";
            return 2;
        }
    }
    if (scenes.empty()) {
        err << "snapjaw: the build list holds no gameplay scene\n";
        return 2;
    }
    if (options.level) {
        const GameplayScene& s = scenes.front();
        if (options.scene.empty()) {
            err << "snapjaw: --level needs --scene\n";
            return 2;
        }
        // The upper bound is exclusive: firstLevel 1 with levelCount 10 takes levels 1 to 10 and
        // refuses 11.
        if (*options.level < s.firstLevel || *options.level >= s.firstLevel + s.levelCount) {
            err << "snapjaw: " << s.name << " has levels " << s.firstLevel << " to " << s.firstLevel + s.levelCount - 1
                << ", not " << *options.level << "\n";
            return 2;
        }
    }
    LevelRunner runner(world, options.seed);
    InputTape tape;
    tape.seed = options.seed;
    std::vector<LevelResult> results;
    for (const GameplayScene& s : scenes) {
        for (int level = s.firstLevel; level < s.firstLevel + s.levelCount; ++level) {
            if (options.level && level != *options.level) continue;
            TapeLevel* record = nullptr;
            // The pointer is good for this one level, as the next emplace_back may move the
            // elements.
            if (!options.record.empty()) record = &tape.levels.emplace_back();
            results.push_back(runner.play(s, level, options.seconds, record));
            err << progressLine(results.back()) << "\n";
        }
    }
    int status = finish(results, options.report, out, err);
    // The tape is written even when the report failed or levels were lost. A file that could not
    // be written gives 2, which outranks the 1 of a lost level.
    if (!options.record.empty()) {
        tape.endHash = runHash(results);
        std::string bad = tape.write(options.record);
        if (!bad.empty()) {
            err << "snapjaw: " << bad << "\n";
            status = 2;
        }
    }
    if (status) return status;
    for (const LevelResult& r : results)
        if (!r.won) return 1;
    return 0;
}

int runReplay(PlaytestWorld world, const std::string& tapeFile, const std::string& report, std::ostream& out,
              std::ostream& err, FrameLoop* window) {
    std::string bad;
    InputTape tape = InputTape::read(tapeFile, bad);
    if (!bad.empty()) {
        err << "snapjaw: " << bad << "\n";
        return 2;
    }
    std::vector<GameplayScene> scenes = findGameplayScenes(world.engine);
    // Runs parallel to tape.levels and points into scenes, so scenes has to stay unchanged until
    // the replay ends.
    std::vector<const GameplayScene*> order;
    for (const TapeLevel& l : tape.levels) {
        const GameplayScene* found = nullptr;
        for (const GameplayScene& s : scenes)
            if (s.name == l.scene) found = &s;
        if (!found) {
            err << "snapjaw: " << tapeFile << ": '" << l.scene << "' is not a gameplay scene of the build list\n";
            return 2;
        }
        order.push_back(found);
    }
    LevelRunner runner(world, tape.seed);
    std::vector<LevelResult> results;
    size_t next = 0;
    std::unique_ptr<LevelSession> session, shown;  // shown: the level just finished, still on screen
    // One frame after the other, level after level, for whoever runs the frames.
    auto prepare = [&](double& seconds) -> bool {
        // A finished level has no frame to give, so the loop goes on: the call that collects one
        // level's result also starts the next and returns its first frame. Moving session into
        // shown leaves session null, which leads back to the start branch.
        for (;;) {
            if (!session) {
                if (next >= tape.levels.size()) return false;
                // The old session is destroyed before the next one starts; the last level's stays
                // in shown until the frames have stopped.
                shown.reset();
                session = runner.startReplay(*order[next], tape.levels[next]);
            }
            if (session->next(seconds)) return true;
            results.push_back(session->finish());
            err << progressLine(results.back()) << "\n";
            shown = std::move(session);
            ++next;
        }
    };
    if (window) {
        int failed = window->run(prepare);
        if (failed) return failed;
        session.reset();  // the window was closed before the end
    } else {
        double seconds = 0;
        while (prepare(seconds)) world.engine.frame(seconds);
    }
    shown.reset();
    if (results.size() < tape.levels.size()) {
        err << "snapjaw: the replay was stopped before its end\n";
        finish(results, report, out, err);
        return 1;
    }
    int status = finish(results, report, out, err);
    if (status) return status;
    // A tape without an end hash has nothing to compare with. A level lost again as in the
    // recording still gives 0.
    if (!tape.endHash.empty() && tape.endHash != runHash(results)) {
        err << "snapjaw: the replay ended in another state than the recording (" << runHash(results) << ", recorded "
            << tape.endHash << ")\n";
        return 1;
    }
    return 0;
}

}  // namespace sj
