/*
 * Turns script text into checked steps and plays them against the clock. Commands are added first,
 * since loading looks each verb up and stops at the first bad line. After that tick is called
 * again and again: it runs steps in order within one call until a wait holds it back, a step fails
 * or the list ends.
 */
#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/RegularFile.h"

namespace sj {
namespace {

// A wait's seconds: a finite number of at least 0, read once without exceptions. Beyond a
// double either way (1e400, 1e-400) is refused as out of range.
bool parseScriptSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // from_chars stops at the first character it cannot use and also reads "inf" and "nan", hence
    // the tests for the end and for a finite value: "1.5s" is refused.
    return ec == std::errc() && p == end && std::isfinite(out) && out >= 0;
}

}  // namespace

std::vector<std::string> splitScriptLine(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string w;
        // A quote counts only at the start of a word, and "" gives an empty word. The closing
        // quote ends the word even when no space follows.
        if (line[i] == '"') {
            size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "a quote is not closed";
                return {};
            }
            w = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w += line[i++];
        }
        words.push_back(std::move(w));
    }
    return words;
}

// wait has no run function because tick handles it before looking up a command; calling an empty
// std::function would throw.
ScriptRunner::ScriptRunner() {
    addCommand(
        "wait", 1, 1,
        [](const Step& s) -> std::string {
            double v = 0;
            if (!parseScriptSeconds(s.args[0], v))
                return "wait needs a number of seconds, not '" + s.args[0] + "'";
            return {};
        },
        nullptr);
}

void ScriptRunner::addCommand(std::string verb, size_t minArgs, size_t maxArgs, Check check, Run run) {
    // Adding a verb a second time replaces the earlier command.
    commands_[std::move(verb)] = Command{minArgs, maxArgs, std::move(check), std::move(run)};
}

std::string ScriptRunner::loadFile(const std::filesystem::path& file) {
    std::string text, error;
    if (!RegularFile::read(file, RegularFile::kScriptLimit, text, error)) return error;
    return loadText(text, file.string());
}

std::string ScriptRunner::loadText(const std::string& text, const std::string& label) {
    label_ = label;
    steps_.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string where = label + ":" + std::to_string(number) + ": ";
        std::string err;
        auto words = splitScriptLine(line, err);
        if (!err.empty()) return where + err;
        // Only a first word starting with # makes a comment: "wait 1 # x" has three arguments and
        // is refused. Blank lines are skipped but still counted, so reported numbers match the
        // file.
        if (words.empty() || words[0][0] == '#') continue;
        Step step{number, words[0], {words.begin() + 1, words.end()}};
        auto it = commands_.find(step.verb);
        if (it == commands_.end()) return where + "unknown command '" + step.verb + "'";
        const Command& c = it->second;
        if (step.args.size() < c.minArgs || step.args.size() > c.maxArgs)
            return where + step.verb + " takes " +
                   (c.minArgs == c.maxArgs ? std::to_string(c.minArgs)
                                           : std::to_string(c.minArgs) + " to " + std::to_string(c.maxArgs)) +
                   " argument(s)";
        if (c.check) {
            err = c.check(step);
            if (!err.empty()) return where + err;
        }
        // The check sees a const step, so the length is stored here, once the text is known to be
        // good.
        if (step.verb == "wait") parseScriptSeconds(step.args[0], step.seconds);
        steps_.push_back(std::move(step));
    }
    next_ = 0;
    // Negative means that no wait is under way. A real resume time is at least 0, as the clock
    // starts at 0 and lengths are not negative.
    resumeAt_ = -1;
    return {};
}

ScriptRunner::Status ScriptRunner::tick(double unscaledNow) {
    // A failure is final: later ticks report it again and run nothing more.
    if (!failure_.empty()) return Status::Failed;
    while (next_ < steps_.size()) {
        const Step& s = steps_[next_];
        if (s.verb == "wait") {
            if (resumeAt_ < 0) resumeAt_ = unscaledNow + s.seconds;
            // The small allowance absorbs rounding in a summed clock: ten frames of 0.1 add up to
            // 0.9999999999999999, which still ends a wait of 1 begun at 0.
            if (unscaledNow + 1e-9 < resumeAt_) return Status::Running;
            resumeAt_ = -1;
            ++next_;
            continue;
        }
        std::string err = commands_.at(s.verb).run(s);
        if (!err.empty()) {
            failure_ = label_ + ":" + std::to_string(s.line) + ": " + err;
            return Status::Failed;
        }
        ++next_;
    }
    return Status::Finished;
}

}  // namespace sj
