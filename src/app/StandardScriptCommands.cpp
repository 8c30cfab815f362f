/*
 * Adds the steps that call component operations, test the scene and print values. Each command can
 * have two halves: a check made while the script is read, which needs no scene, and a run made
 * when the step is due, against the scene of that moment. So a bad class, operation or number is
 * refused before the game moves, while a missing object fails only at its step. Both halves report
 * through a returned text, empty for success.
 */
#include "app/StandardScriptCommands.h"

#include <charconv>
#include <cstdio>

#include "app/ScriptRunner.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/store/SavedKeys.h"
#include "platform/ui/Text.h"

namespace sj {
namespace {

// Both pointers are set only when findOperation leaves its error empty; for an unknown operation
// cls is set and op stays null.
struct CallTarget {
    const ClassDescription* cls = nullptr;
    const Operation* op = nullptr;
};

// "Class.Operation" -> its description, or an error text.
CallTarget findOperation(const std::string& classDotOperation, std::string& error) {
    // The first dot splits the word: "Async_Loading.loadButton" gives class Async_Loading and
    // operation loadButton.
    size_t dot = classDotOperation.find('.');
    if (dot == std::string::npos) {
        error = "expected CLASS.OPERATION, not '" + classDotOperation + "'";
        return {};
    }
    CallTarget t;
    t.cls = ClassRegistry::global().find(std::string_view(classDotOperation).substr(0, dot));
    if (!t.cls) {
        error = "unknown class '" + classDotOperation.substr(0, dot) + "'";
        return {};
    }
    t.op = t.cls->findOperation(std::string_view(classDotOperation).substr(dot + 1));
    if (!t.op) error = "class " + t.cls->name + " has no operation '" + classDotOperation.substr(dot + 1) + "'";
    return t;
}

// The arguments of a call are the object path, CLASS.OPERATION and an optional value. Without a
// third one the operation gets an empty DataValue.
DataValue argumentOf(const ScriptRunner::Step& s, const Operation& op) {
    if (s.args.size() < 3) return {};
    // An operation that takes text gets the word as written, so 5 stays the text "5" instead of
    // being interpreted by fromArgument.
    if (op.argument == Operation::Argument::Text) return DataValue(s.args[2]);
    return DataValue::fromArgument(s.args[2]);
}

// The printed form shows the stored type: integer 3 prints as 3, float 3 as 3.0 and the string 3
// in quotes.
std::string formatValue(const SavedValue& v) {
    if (auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) {
        char buf[32];
        // Without a format to_chars writes the shortest text that reads back as the same float.
        auto [p, ec] = std::to_chars(buf, buf + sizeof buf, *f);
        std::string s(buf, p);
        if (s.find_first_of(".e") == std::string::npos) s += ".0";
        return s;
    }
    return "\"" + std::get<std::string>(v) + "\"";
}

bool parseFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be used up, so "5m" is not a number.
    return ec == std::errc() && p == s.data() + s.size();
}

// `from` skips the leading words that are not numbers, such as the object path.
std::string checkFloats(const ScriptRunner::Step& s, size_t from) {
    for (size_t i = from; i < s.args.size(); ++i) {
        float v = 0;
        if (!parseFloat(s.args[i], v)) return s.verb + " needs a number, not '" + s.args[i] + "'";
    }
    return {};
}

std::string describe(const Vector3& v) {
    char buf[96];
    // snprintf cuts the text at 95 characters, so huge coordinates are shortened and cannot
    // overrun the buffer.
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", static_cast<double>(v.x),
                  static_cast<double>(v.y), static_cast<double>(v.z));
    return buf;
}

}  // namespace

void addStandardScriptCommands(ScriptRunner& runner, Engine& engine, std::ostream& out) {
    runner.addCommand(
        "call", 2, 3,
        [](const ScriptRunner::Step& s) {
            std::string err;
            CallTarget t = findOperation(s.args[1], err);
            if (!err.empty()) return err;
            return t.op->checkArgument(argumentOf(s, *t.op));
        },
        [&engine](const ScriptRunner::Step& s) -> std::string {
            std::string err;
            // The same lookup succeeded when the script was read, so err is not tested again
            // before t.op is used.
            CallTarget t = findOperation(s.args[1], err);
            GameObject* obj = engine.find(s.args[0]);
            if (!obj) return "no object at path '" + s.args[0] + "' in scene " + engine.scenes().activeScene().name;
            for (const auto& c : obj->components())
                if (c->description() == t.cls) return c->callOperation(t.op->name, argumentOf(s, *t.op));
            return "object '" + s.args[0] + "' has no " + t.cls->name;
        });
    runner.addCommand("expect-scene", 1, 1, nullptr,
                      [&engine](const ScriptRunner::Step& s) -> std::string {
                          // The name is compared once, in the tick that reaches the step. Nothing
                          // here waits for a scene change, so a script that starts one needs a
                          // wait before this.
                          std::string now = engine.scenes().activeScene().name;
                          if (now == s.args[0]) return {};
                          return "expected scene " + s.args[0] + ", but the scene is " + now;
                      });
    // expect-active PATH true|false: whether the object is shown (active in the scene).
    runner.addCommand(
        "expect-active", 2, 2,
        [](const ScriptRunner::Step& s) -> std::string {
            return s.args[1] == "true" || s.args[1] == "false" ? std::string{}
                                                                : "expect-active needs true or false";
        },
        [&engine](const ScriptRunner::Step& s) -> std::string {
            GameObject* obj = engine.find(s.args[0]);
            if (!obj) return "no object at path '" + s.args[0] + "'";
            // The check let through only the two words, so whatever is not "true" is "false" here.
            bool want = s.args[1] == "true";
            if (obj->activeInHierarchy() == want) return {};
            return "expected " + s.args[0] + " to be " + (want ? "active" : "inactive");
        });
    // expect-position PATH X Y Z TOLERANCE: the object's world position within a distance.
    runner.addCommand(
        "expect-position", 5, 5, [](const ScriptRunner::Step& s) { return checkFloats(s, 1); },
        [&engine](const ScriptRunner::Step& s) -> std::string {
            GameObject* obj = engine.find(s.args[0]);
            if (!obj) return "no object at path '" + s.args[0] + "'";
            float x = 0, y = 0, z = 0, tol = 0;
            parseFloat(s.args[1], x);
            parseFloat(s.args[2], y);
            parseFloat(s.args[3], z);
            parseFloat(s.args[4], tol);
            Vector3 at = obj->transform().position();
            // The distance is measured in a straight line, not per axis. With target 0 0 5 and
            // tolerance 0.5, an object at (0, 0, 5.3) passes, while (0.4, 0, 5.4) is about 0.57
            // away and fails although each axis is within 0.5.
            if (Vector3::Distance(at, {x, y, z}) <= tol) return {};
            return "expected " + s.args[0] + " within " + s.args[4] + " of " + describe({x, y, z}) +
                   ", but it is at " + describe(at);
        });
    // print-position PATH: prints the object's world position.
    runner.addCommand("print-position", 1, 1, nullptr, [&engine, &out](const ScriptRunner::Step& s) -> std::string {
        GameObject* obj = engine.find(s.args[0]);
        if (!obj) return "no object at path '" + s.args[0] + "'";
        // std::endl flushes, so the line is out before the next step runs.
        out << s.args[0] << " at " << describe(obj->transform().position()) << std::endl;
        return {};
    });
    // print-text PATH: the words a text element shows (size tags taken out), marked when
    // the element is hidden.
    runner.addCommand("print-text", 1, 1, nullptr, [&engine, &out](const ScriptRunner::Step& s) -> std::string {
        GameObject* obj = engine.find(s.args[0]);
        if (!obj) return "no object at path '" + s.args[0] + "'";
        const Text* text = obj->GetComponent<Text>();
        if (!text) return "object '" + s.args[0] + "' has no Text";
        std::string shown;
        // The text is held as separate runs, so they are joined to get the whole wording.
        for (const TextRun& run : text->runs()) shown += run.text;
        out << s.args[0] << (obj->activeInHierarchy() ? "" : " (hidden)") << " = \"" << shown << "\"" << std::endl;
        return {};
    });
    runner.addCommand("print-key", 1, 1, nullptr, [&out](const ScriptRunner::Step& s) -> std::string {
        SavedKeys* store = SavedKeys::Current();
        // No current store reads the same as a missing key. Stored strings print in quotes, so one
        // that says (absent) cannot be mistaken for this.
        const SavedValue* v = store ? store->Find(s.args[0]) : nullptr;
        out << s.args[0] << " = " << (v ? formatValue(*v) : "(absent)") << std::endl;
        return {};
    });
}

}  // namespace sj
