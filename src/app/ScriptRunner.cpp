#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace sj {

std::vector<std::string> splitScriptLine(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string w;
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

ScriptRunner::ScriptRunner() {
    addCommand(
        "wait", 1, 1,
        [](const Step& s) -> std::string {
            double v = 0;
            const std::string& a = s.args[0];
            auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), v);
            if (ec != std::errc() || p != a.data() + a.size() || !std::isfinite(v) || v < 0)
                return "wait needs a number of seconds, not '" + a + "'";
            return {};
        },
        nullptr);
}

void ScriptRunner::addCommand(std::string verb, size_t minArgs, size_t maxArgs, Check check, Run run) {
    commands_[std::move(verb)] = Command{minArgs, maxArgs, std::move(check), std::move(run)};
}

std::string ScriptRunner::loadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return file.string() + ": cannot be read";
    std::stringstream ss;
    ss << in.rdbuf();
    return loadText(ss.str(), file.string());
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
        steps_.push_back(std::move(step));
    }
    next_ = 0;
    resumeAt_ = -1;
    return {};
}

ScriptRunner::Status ScriptRunner::tick(double unscaledNow) {
    if (!failure_.empty()) return Status::Failed;
    while (next_ < steps_.size()) {
        const Step& s = steps_[next_];
        if (s.verb == "wait") {
            if (resumeAt_ < 0) resumeAt_ = unscaledNow + std::stod(s.args[0]);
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
