#pragma once
// The script commands that every run has: call, expect-scene, print-key.
#include <ostream>

namespace sj {

class ScriptRunner;
class Engine;

void addStandardScriptCommands(ScriptRunner& runner, Engine& engine, std::ostream& out);

}  // namespace sj
