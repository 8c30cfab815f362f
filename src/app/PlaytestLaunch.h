#pragma once
// The program's playtest options handed to the bot.
#include <iosfwd>

#include "app/CommandLine.h"
#include "playtest/PlaytestWorld.h"

namespace sj {

bool launchesPlaytest(const Options& options);
int launchPlaytest(PlaytestWorld world, const Options& options, std::ostream& out, std::ostream& err);

}  // namespace sj
