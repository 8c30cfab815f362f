/*
 * Turns the argument list into Options in one pass from left to right, stopping at the first bad
 * argument with a one-line message. Numbers are read with from_chars and count only when the whole
 * text is consumed. Rules that tie options to each other wait until the pass is over. Nothing is
 * printed or acted on here, and since options may be half filled after a fault, the caller has to
 * look at error first.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace sj {
namespace {

bool parseNumber(const std::string& s, double& out) {
    // from_chars skips no leading blanks or plus sign, but it does read inf and nan, which
    // isfinite turns away. So 2.5 and 1e3 pass, while 2.5s, inf and an empty text fail. out may
    // have been written even when the answer is false.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// The whole text as one number of type T; false when out of T's range or not a number.
template <class T>
bool parseWhole(const std::string& s, T& out) {
    // For an unsigned T a minus sign is no part of a number, so a seed of -1 fails instead of
    // wrapping round to 4294967295.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

}  // namespace

std::string usageText() {
    return "usage: snapjaw [options]\n"
           "  --help             show this text\n"
           "  --version          show the version\n"
           "  --headless         no window: run the game as fast as it can\n"
           "  --data-dir DIR     keep saved keys and the log in DIR\n"
           "  --content DIR      read scenes and templates from DIR\n"
           "  --check-content    read and check every scene of the build list, every\n"
           "                     template and asset file and the baked navigation\n"
           "                     meshes, print every fault and exit (2 on a fault)\n"
           "  --scene NAME       start in scene NAME instead of the first one\n"
           "  --seconds S        stop after S seconds of game time\n"
           "  --seed N           seed the random numbers, for repeatable runs\n"
           "  --script FILE      drive the game with the steps of FILE\n"
           "  --fullscreen       start in full screen (F11 toggles)\n"
           "  --size WxH         window size in points (default 1280x720)\n"
           "  --screenshot FILE  write a PNG of the last frame drawn\n"
           "  --frame-stats      print the mean and 99th-percentile frame time at exit\n"
           "  --playtest         the bot plays every level of every gameplay scene (or of\n"
           "                     --scene NAME, or only --level N) and reports; headless\n"
           "  --level N          with --playtest: only level N of the scene\n"
           "  --report FILE      with --playtest or --replay: write the results as JSON\n"
           "  --record FILE      with --playtest: write the seed and every frame's input\n"
           "  --replay FILE      play a recorded run back (in a window, or --headless) and\n"
           "                     check that it ends in the recorded state\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value of option a and moves i onto it, so the loop's own
        // step then passes both. A missing or empty value sets the error, and the caller returns
        // at once. The text is not looked at further: a value that starts with dashes is still a
        // value.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                r.error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check-content") {
            o.checkContent = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return r;
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--script") {
            if (!value(o.script)) return r;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return r;
            if (!parseNumber(v, s) || s < 0) {
                r.error = "--seconds needs a number of seconds, not '" + v + "'";
                return r;
            }
            o.seconds = s;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--frame-stats") {
            o.frameStats = true;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--size") {
            if (!value(v)) return r;
            int w = 0, h = 0;
            const size_t x = v.find('x');
            // Splits at the first x: 800x600 gives w 800 and h 600. In 800x600x2 the height's text
            // is 600x2, which fails as a whole number. The npos test has to come first, because
            // npos + 1 wraps to 0 and would read the whole text as the height.
            const bool read = x != std::string::npos && parseWhole(v.substr(0, x), w) && parseWhole(v.substr(x + 1), h);
            if (!read || w < 160 || h < 120 || w > 16384 || h > 16384) {
                r.error = "--size needs WIDTHxHEIGHT, at least 160x120, not '" + v + "'";
                return r;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--seed") {
            std::uint32_t seed = 0;
            if (!value(v)) return r;
            if (!parseWhole(v, seed)) {
                r.error = "--seed needs a whole number from 0 to 4294967295, not '" + v + "'";
                return r;
            }
            o.seed = seed;
        } else if (a == "--playtest") {
            o.playtest = true;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v)) return r;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The number is read as signed, so -3 parses and has to be refused by its sign; 0 is
            // accepted.
            if (ec != std::errc() || p != v.data() + v.size() || n < 0) {
                r.error = "--level needs a level number, not '" + v + "'";
                return r;
            }
            o.level = n;
        } else if (a == "--report") {
            if (!value(o.report)) return r;
        } else if (a == "--record") {
            if (!value(o.record)) return r;
        } else if (a == "--replay") {
            if (!value(o.replay)) return r;
        } else {
            // A bare word ends up here too, as there are no positional arguments.
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    // Checked after the loop so that the order does not matter: --level 3 --playtest is as good as
    // --playtest --level 3. The chain reports one fault at most. o.level tests whether the option
    // was given, not its value, so --level 0 without --playtest is refused as well.
    if (o.playtest && !o.replay.empty()) r.error = "--playtest and --replay cannot be used together";
    else if ((o.level || !o.record.empty()) && !o.playtest) r.error = (o.level ? "--level" : "--record") + std::string(" needs --playtest");
    else if (!o.report.empty() && !o.playtest && o.replay.empty()) r.error = "--report needs --playtest or --replay";
    return r;
}

}  // namespace sj
