// snapjaw: the game. See --help.
#include <iostream>
#include <string>
#include <vector>

#include "app/BrowserStart.h"
#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    sj::ParsedCommandLine parsed = sj::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "snapjaw: " << parsed.error << " (see --help)\n";
        return 2;
    }
    // In a browser page the game starts once the saved progress is read in.
    if (sj::startInBrowser(parsed.options)) return 0;
    return sj::runGame(parsed.options, std::cout, std::cerr);
}
