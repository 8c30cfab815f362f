/*
 * Stores a recorded run as JSON and loads it back. write turns the levels, their saved keys and
 * their frames of input into nested lists; read checks each part before using it, and the helpers
 * report a wrong one by throwing BadTape, which read turns into an error text. The helpers for the
 * two directions mirror each other, so a new event or key type needs both sides changed.
 */
#include "playtest/InputTape.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sj {
namespace {

using json = nlohmann::json;

// Each key becomes [name, type, value]. The type word is needed because a JSON number alone would
// not tell an int key from a float one.
json keysToJson(const SavedKeyMap& keys) {
    json out = json::array();
    for (const auto& [name, value] : keys) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            out.push_back({name, "int", *i});
        else if (const auto* f = std::get_if<float>(&value))
            out.push_back({name, "float", *f});
        else
            out.push_back({name, "text", std::get<std::string>(value)});
    }
    return out;
}

// The kind comes first and decides what follows, as in ["tap", x, y]; eventFromJson checks the
// matching lengths.
json eventToJson(const TapeEvent& e) {
    switch (e.kind) {
        case TapeEvent::Kind::Axis: return {"axis", e.name, e.value};
        case TapeEvent::Kind::Key: return {"key", e.name};
        case TapeEvent::Kind::Tap: return {"tap", e.point.x, e.point.y};
    }
    return {};
}

// Thrown inside read() only, with the place in the document that is wrong.
struct BadTape {
    std::string what;
};

// The condition is worked out before the call, so a test that must precede an access has to stand
// in the same && chain or in an earlier expect.
void expect(bool ok, const std::string& what) {
    if (!ok) throw BadTape{what};
}

// JSON numbers are read as double and narrowed to float here; where names the place for the
// message.
float finiteNumber(const json& v, const std::string& where) {
    expect(v.is_number(), where + " must be a number");
    double d = v.get<double>();
    expect(std::isfinite(d), where + " must be a finite number");
    return static_cast<float>(d);
}

// Rejects the whole list at the first bad entry. When a name occurs twice, the later entry
// replaces the earlier one.
SavedKeyMap keysFromJson(const json& v, const std::string& where) {
    expect(v.is_array(), where + " must be a list");
    SavedKeyMap keys;
    for (const json& k : v) {
        expect(k.is_array() && k.size() == 3 && k[0].is_string() && k[1].is_string(),
               where + ": each key is [name, type, value]");
        const std::string name = k[0].get<std::string>(), type = k[1].get<std::string>();
        // A number with a fraction or exponent, such as 1.0, is not an integer to the JSON library
        // and is refused here, while the float branch takes whole numbers too.
        if (type == "int") {
            expect(k[2].is_number_integer(), where + ": key '" + name + "' needs a whole number");
            keys[name] = static_cast<std::int32_t>(k[2].get<std::int64_t>());
        } else if (type == "float") {
            keys[name] = finiteNumber(k[2], where + ": key '" + name + "'");
        } else if (type == "text") {
            expect(k[2].is_string(), where + ": key '" + name + "' needs a text");
            keys[name] = k[2].get<std::string>();
        } else {
            throw BadTape{where + ": key '" + name + "' has unknown type '" + type + "'"};
        }
    }
    return keys;
}

TapeEvent eventFromJson(const json& v, const std::string& where) {
    // The empty test must come before v[0], which needs an element to exist.
    expect(v.is_array() && !v.empty() && v[0].is_string(), where + " must be [kind, ...]");
    const std::string kind = v[0].get<std::string>();
    TapeEvent e;
    if (kind == "axis") {
        expect(v.size() == 3 && v[1].is_string(), where + ": an axis is [\"axis\", name, value]");
        e.kind = TapeEvent::Kind::Axis;
        e.name = v[1].get<std::string>();
        e.value = finiteNumber(v[2], where);
    } else if (kind == "key") {
        expect(v.size() == 2 && v[1].is_string(), where + ": a key is [\"key\", name]");
        e.kind = TapeEvent::Kind::Key;
        e.name = v[1].get<std::string>();
    } else if (kind == "tap") {
        expect(v.size() == 3, where + ": a tap is [\"tap\", x, y]");
        e.kind = TapeEvent::Kind::Tap;
        e.point = {finiteNumber(v[1], where), finiteNumber(v[2], where)};
    } else {
        throw BadTape{where + ": unknown input '" + kind + "'"};
    }
    return e;
}

}  // namespace

// Returns an empty string on success and otherwise a message with the file's name. An existing
// file is replaced.
std::string InputTape::write(const std::filesystem::path& file) const {
    json doc;
    doc["tape"] = 1;
    doc["seed"] = seed;
    doc["endHash"] = endHash;
    json levelList = json::array();
    for (const TapeLevel& l : levels) {
        json frames = json::array();
        for (const TapeFrame& f : l.frames) {
            json events = json::array();
            for (const TapeEvent& e : f.events) events.push_back(eventToJson(e));
            // Two plain values in braces make a list, [seconds, events]. The level entry below
            // becomes an object because each of its elements is a pair that starts with a string.
            frames.push_back({f.seconds, std::move(events)});
        }
        levelList.push_back({{"scene", l.scene}, {"level", l.level}, {"keys", keysToJson(l.keys)},
                             {"frames", std::move(frames)}});
    }
    doc["levels"] = std::move(levelList);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return file.string() + ": cannot be written";
    out << doc.dump() << "\n";
    // Closing flushes the buffered text, so a write that fails only then, as on a full disk, is
    // still caught by the next test.
    out.close();
    if (!out) return file.string() + ": cannot be written";
    return {};
}

// On failure error is set and an empty tape returned, never a half-filled one. Callers must look
// at error, since an empty tape can also come from a file with no levels.
InputTape InputTape::read(const std::filesystem::path& file, std::string& error) {
    error.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false turns off parse exceptions; bad text gives a discarded value instead.
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded()) {
        error = file.string() + ": not a JSON document";
        return {};
    }
    InputTape tape;
    try {
        expect(doc.is_object() && doc.value("tape", 0) == 1, "not a recorded run (no \"tape\": 1)");
        // Tested as 64 bits first, so a seed of 4294967296 is refused instead of wrapping to 0 in
        // the cast.
        expect(doc.contains("seed") && doc["seed"].is_number_unsigned() && doc["seed"].get<std::uint64_t>() <= 0xFFFFFFFFu,
               "\"seed\" must be a whole number from 0 to 4294967295");
        tape.seed = static_cast<std::uint32_t>(doc["seed"].get<std::uint64_t>());
        // The hash is optional; without it tape.endHash keeps its default.
        if (doc.contains("endHash")) {
            expect(doc["endHash"].is_string(), "\"endHash\" must be a text");
            tape.endHash = doc["endHash"].get<std::string>();
        }
        expect(doc.contains("levels") && doc["levels"].is_array(), "\"levels\" must be a list");
        for (size_t i = 0; i < doc["levels"].size(); ++i) {
            const json& l = doc["levels"][i];
            // Entries and frames are counted from 1 in messages, as in "level entry 2 frame 5".
            const std::string where = "level entry " + std::to_string(i + 1);
            // contains must come first: l is const, and [] on a missing key of a const object is
            // undefined.
            expect(l.is_object() && l.contains("scene") && l["scene"].is_string(), where + " needs a scene name");
            expect(l.contains("level") && l["level"].is_number_integer(), where + " needs a level number");
            TapeLevel level;
            level.scene = l["scene"].get<std::string>();
            level.level = static_cast<int>(l["level"].get<std::int64_t>());
            // Missing keys count as an empty list, whereas missing frames are an error.
            level.keys = keysFromJson(l.value("keys", json::array()), where + " keys");
            expect(l.contains("frames") && l["frames"].is_array(), where + " needs its frames");
            for (size_t n = 0; n < l["frames"].size(); ++n) {
                const json& f = l["frames"][n];
                const std::string at = where + " frame " + std::to_string(n + 1);
                expect(f.is_array() && f.size() == 2 && f[1].is_array(), at + " must be [seconds, [input...]]");
                TapeFrame frame;
                float s = finiteNumber(f[0], at + " seconds");
                expect(s >= 0, at + " seconds must not be negative");
                // Read again as a double, because s was narrowed to float and serves only the
                // check; storing s would lose precision in the frame's length.
                frame.seconds = f[0].get<double>();
                for (const json& e : f[1]) frame.events.push_back(eventFromJson(e, at));
                level.frames.push_back(std::move(frame));
            }
            tape.levels.push_back(std::move(level));
        }
    } catch (const BadTape& bad) {
        error = file.string() + ": " + bad.what;
        return {};
    }
    return tape;
}

}  // namespace sj
