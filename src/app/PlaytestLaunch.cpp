#include "app/PlaytestLaunch.h"

#include "app/ReplayWindow.h"
#include "playtest/PlaytestProgram.h"

namespace sj {

bool launchesPlaytest(const Options& options) { return options.playtest || !options.replay.empty(); }

int launchPlaytest(PlaytestWorld world, const Options& options, std::ostream& out, std::ostream& err) {
    if (!options.replay.empty()) {
        // Headless as fast as it goes, or in a window at the game's pace, for watching.
        if (options.headless) return runReplay(world, options.replay, options.report, out, err);
        ReplayWindow window(world.engine, options, out, err);
        return runReplay(world, options.replay, options.report, out, err, &window);
    }
    PlaytestOptions p;
    p.scene = options.scene;
    p.level = options.level;
    p.report = options.report;
    p.record = options.record;
    // Without a seed the bot's runs still repeat: seed 1.
    p.seed = options.seed.value_or(1);
    p.seconds = options.seconds;
    return runPlaytest(world, p, out, err);
}

}  // namespace sj
