#pragma once
// Drives the game from a plain-text list of timed steps, headless or in a window:
//     # a comment
//     wait 1.5                                 unscaled seconds: a paused game moves on
//     call Canvas/Loader Async_Loading.loadButton [ARG]
//     expect-scene Pl_mainmenu
//     print-key Coins
//     expect-active Canvas/SuccessPanel true
//     expect-position Player 0 0 5 0.5           x y z and the distance allowed
//     print-position Player
//     axis Vertical 1 / key Space / tap Canvas/Pause / touch 640 360
// Every line is checked when the script is read (unknown command, class or operation,
// wrong argument); a step that fails while running ends the run with its line number.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sj {

class ScriptRunner {
public:
    struct Step {
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
        double seconds = 0;  // a wait's length, read once when the script is read
    };
    // Returns an error text, empty when the step is fine.
    using Check = std::function<std::string(const Step&)>;
    using Run = std::function<std::string(const Step&)>;

    ScriptRunner();
    void addCommand(std::string verb, size_t minArgs, size_t maxArgs, Check check, Run run);

    // Reads a script; returns "FILE:LINE: what is wrong", empty on success.
    std::string loadFile(const std::filesystem::path& file);
    std::string loadText(const std::string& text, const std::string& label);

    enum class Status { Running, Finished, Failed };
    // Runs every step that is due at `unscaledNow` (seconds since the start).
    Status tick(double unscaledNow);
    const std::string& failure() const { return failure_; }
    bool empty() const { return steps_.empty(); }

private:
    struct Command {
        size_t minArgs, maxArgs;
        Check check;
        Run run;
    };
    std::map<std::string, Command, std::less<>> commands_;
    std::vector<Step> steps_;
    std::string label_;
    size_t next_ = 0;
    double resumeAt_ = -1;
    std::string failure_;
};

// Splits a line into words; "double quotes" keep spaces inside one word.
std::vector<std::string> splitScriptLine(const std::string& line, std::string& error);

}  // namespace sj
