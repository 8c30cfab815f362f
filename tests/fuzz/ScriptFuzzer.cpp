// Reads the input as a script of timed steps, with every command the game knows; a script
// is checked whole when it is read, so reading must refuse or accept, never crash.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/InputScriptCommands.h"
#include "app/ScriptRunner.h"
#include "app/StandardScriptCommands.h"
#include "platform/core/Engine.h"
#include "platform/input/InputState.h"
#include "platform/ui/UiEventSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static sj::Engine engine;
    static sj::InputState input(engine);
    static sj::UiEventSystem ui(engine);
    static std::ostringstream out;
    sj::ScriptRunner script;
    sj::addStandardScriptCommands(script, engine, out);
    sj::addInputScriptCommands(script, input, ui);
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!script.loadText(text, "fuzz.txt").empty()) return 0;
    // Waits only: they run without a scene, and must all be finite.
    for (double t = 0; t < 1e6 && script.tick(t) == sj::ScriptRunner::Status::Running;) t = t * 2 + 1;
    out.str({});
    return 0;
}
