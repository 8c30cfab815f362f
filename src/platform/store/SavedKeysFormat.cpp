#include "platform/store/SavedKeysFormat.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

namespace sj {
namespace {

using Json = nlohmann::json;

// Texts are escaped by the JSON library. Bytes that are not UTF-8 become U+FFFD instead
// of throwing: a save must never take the game down.
std::string quoted(const std::string& text) {
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A key or value as a log line shows it: quoted, escaped, and cut when long.
std::string shown(const Json& json) {
    std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr std::size_t most = 48;
    if (text.size() > most) text = text.substr(0, most - 3) + "...";
    return text;
}

bool readsBackAs(const std::string& text, float value) {
    double parsed = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), parsed);
    return std::bit_cast<std::uint32_t>(static_cast<float>(parsed)) ==
           std::bit_cast<std::uint32_t>(value);
}

struct ValueWriter {
    std::string& out;
    void operator()(std::int32_t v) const { out += std::to_string(v); }
    void operator()(float v) const { out += formatSavedFloat(v); }
    void operator()(const std::string& v) const { out += quoted(v); }
};

// Turns one JSON value into a saved value; returns false for anything of another shape.
bool toSavedValue(const Json& json, SavedValue& out) {
    if (json.is_number_unsigned()) {
        auto v = json.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (json.is_number_integer()) {
        auto v = json.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (json.is_number_float()) {
        auto v = static_cast<float>(json.get<double>());
        if (!std::isfinite(v)) return false;
        out = v;
        return true;
    }
    if (json.is_string()) {
        out = json.get<std::string>();
        return true;
    }
    return false;
}

}  // namespace

std::string formatSavedFloat(float value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    // The reader parses a double and narrows it. For a shortest text lying next to the
    // midpoint of two floats that double rounding could pick the neighbour; nine
    // significant digits always land on the right float.
    if (!readsBackAs(text, value)) {
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 8).ptr;
        text.assign(buffer, end);
    }
    return text;
}

std::string encodeSavedKeys(const SavedKeyMap& values) {
    std::string out = "{";
    const char* separator = "\n  ";
    for (const auto& [key, value] : values) {
        out += separator;
        separator = ",\n  ";
        out += quoted(key);
        out += ": ";
        std::visit(ValueWriter{out}, value);
    }
    out += values.empty() ? "}\n" : "\n}\n";
    return out;
}

DecodedSavedKeys decodeSavedKeys(std::string_view text, const DeclaredKeyType& declared) {
    DecodedSavedKeys result;
    // The object keeps only the last value of a key listed twice; the parse callback sees
    // every key of the top-level object and notes the repeats.
    std::set<std::string, std::less<>> seen;
    std::set<std::string, std::less<>> repeated;
    Json::parser_callback_t noteRepeats = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth == 1 && event == Json::parse_event_t::key && parsed.is_string()) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!seen.insert(key).second) repeated.insert(key);
        }
        return true;
    };
    Json json = Json::parse(text, noteRepeats, false);
    if (json.is_discarded()) {
        result.error = "not valid JSON (malformed or cut short)";
        return result;
    }
    if (!json.is_object()) {
        result.error = "not a JSON object";
        return result;
    }
    for (const auto& [key, value] : json.items()) {
        if (repeated.count(key))
            result.dropped.push_back("key " + shown(key) + " is listed more than once; only its last value is kept");
        SavedValue saved;
        if (!toSavedValue(value, saved)) {
            result.dropped.push_back("key " + shown(key) + " holds " + shown(value) +
                                     ", not a 32-bit int, a finite float or a text; the key is dropped");
            continue;
        }
        std::optional<SavedType> wanted = declared ? declared(key) : std::nullopt;
        auto held = static_cast<SavedType>(saved.index());
        if (wanted && *wanted != held) {
            result.dropped.push_back("key " + shown(key) + " holds " + shown(value) + ", " +
                                     savedTypeName(held) + " where the game keeps " +
                                     savedTypeName(*wanted) + "; the key is dropped");
            continue;
        }
        result.values.emplace(key, std::move(saved));
    }
    return result;
}

const char* savedTypeName(SavedType type) {
    switch (type) {
        case SavedType::Int: return "an int";
        case SavedType::Float: return "a float";
        case SavedType::Text: return "a text";
    }
    return "a value";
}

}  // namespace sj
