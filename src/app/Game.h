#pragma once
// One run of the program: data folder, log, saved keys, content, scenes, the frame loop.
#include <iosfwd>

#include "app/CommandLine.h"

namespace sj {

// Exit status: 0 done, 1 a script step or expectation failed, 2 bad arguments, content
// or script (one line per problem on `err`), 3 the run ended with progress that could
// not be saved (when nothing else failed first).
int runGame(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace sj
