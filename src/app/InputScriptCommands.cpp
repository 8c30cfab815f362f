#include "app/InputScriptCommands.h"

#include <charconv>
#include <cmath>

#include "app/ScriptRunner.h"
#include "platform/input/InputState.h"
#include "platform/input/KeyCode.h"
#include "platform/ui/UiEventSystem.h"

namespace sj {
namespace {

bool toNumber(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

std::string checkNumbers(const ScriptRunner::Step& s, size_t from) {
    for (size_t i = from; i < s.args.size(); ++i) {
        float v = 0;
        if (!toNumber(s.args[i], v)) return s.verb + " needs a number, not '" + s.args[i] + "'";
    }
    return {};
}

}  // namespace

void addInputScriptCommands(ScriptRunner& runner, InputState& input, UiEventSystem& ui) {
    // axis NAME VALUE: holds a virtual axis (-1..1) until the script sets it again.
    runner.addCommand(
        "axis", 2, 2, [](const ScriptRunner::Step& s) { return checkNumbers(s, 1); },
        [&input](const ScriptRunner::Step& s) -> std::string {
            float v = 0;
            toNumber(s.args[1], v);
            input.setAxisOverride(s.args[0], v);
            return {};
        });
    // key KEY: the key goes down in the next frame and up in the one after.
    runner.addCommand(
        "key", 1, 1,
        [](const ScriptRunner::Step& s) -> std::string {
            return parseKeyCode(s.args[0]) ? std::string{} : "unknown key '" + s.args[0] + "'";
        },
        [&input](const ScriptRunner::Step& s) -> std::string {
            input.pressKey(s.args[0]);
            return {};
        });
    // tap OBJECT-PATH: presses and releases at the element's centre, through the same hit
    // test as a finger, so a hidden, covered or non-interactable button does nothing.
    runner.addCommand("tap", 1, 1, nullptr,
                      [&ui](const ScriptRunner::Step& s) { return ui.tap(s.args[0]); });
    // touch X Y: a short touch at screen pixels (origin bottom-left).
    runner.addCommand(
        "touch", 2, 2, [](const ScriptRunner::Step& s) { return checkNumbers(s, 0); },
        [&input](const ScriptRunner::Step& s) -> std::string {
            float x = 0, y = 0;
            toNumber(s.args[0], x);
            toNumber(s.args[1], y);
            input.touch(x, y);
            return {};
        });
}

}  // namespace sj
