#include "platform/store/SavedKeysFormat.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

namespace sj {
namespace {

using Json = nlohmann::json;

// Texts are escaped by the JSON library. Bytes that are not UTF-8 become U+FFFD instead
// of throwing: a save must never take the game down.
std::string quoted(const std::string& text) {
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A text for a log line, cut when long.
std::string cut(std::string text) {
    constexpr std::size_t most = 48;
    if (text.size() > most) text = text.substr(0, most - 3) + "...";
    return text;
}

// A key or value as a log line shows it: as JSON (quoted, escaped), cut when long.
std::string shown(const Json& json) { return cut(json.dump(-1, ' ', false, Json::error_handler_t::replace)); }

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
        // Narrowing a double beyond the float range is undefined, so the range is checked
        // first. Up to half a float step above the largest float still rounds to it (the
        // largest float's own shortest text reads as such a double); beyond, it is refused.
        const double v = json.get<double>();
        constexpr double largest = std::numeric_limits<float>::max();
        const double roundsToLargest = largest + std::ldexp(1.0, 103);
        if (!std::isfinite(v) || std::abs(v) >= roundsToLargest) return false;
        constexpr float largestFloat = std::numeric_limits<float>::max();
        if (v > largest) out = largestFloat;
        else if (v < -largest) out = -largestFloat;
        else out = static_cast<float>(v);
        return true;
    }
    if (json.is_string()) {
        out = json.get<std::string>();
        return true;
    }
    return false;
}

// Where a number too large for a double stopped the parser: such a number is no JSON
// value the library can hold, so it ends the whole parse rather than one key.
struct Overflow {
    std::size_t start = 0, length = 0;
    std::string key;       // the top-level key it belongs to
    bool isValue = false;  // the key's whole value, not a part of a list or object in it
};

class OverflowFinder : public nlohmann::json_sax<Json> {
public:
    std::optional<Overflow> found;
    explicit OverflowFinder(std::string_view text) : text_(text) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return ++depth_, true; }
    bool end_object() override { return --depth_, true; }
    bool start_array(std::size_t) override { return ++depth_, true; }
    bool end_array() override { return --depth_, true; }
    bool key(string_t& name) override {
        if (depth_ == 1) key_ = name;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) override {
        // The parser stops right after the number; anything else is no overflow.
        if (ex.id == 406 && position <= text_.size() && token.size() <= position &&
            text_.substr(position - token.size(), token.size()) == token)
            found = Overflow{position - token.size(), token.size(), key_, depth_ == 1};
        return false;
    }

private:
    std::string_view text_;
    int depth_ = 0;
    std::string key_;
};

// A file with more such numbers than this is not worth taking apart one by one.
constexpr int MaxOverflows = 16;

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
    std::set<std::string, std::less<>> repeated;
    auto parse = [&repeated](std::string_view source) {
        std::set<std::string, std::less<>> seen;
        repeated.clear();
        Json::parser_callback_t noteRepeats = [&](int depth, Json::parse_event_t event, Json& parsed) {
            if (depth == 1 && event == Json::parse_event_t::key && parsed.is_string()) {
                const auto& key = parsed.get_ref<const std::string&>();
                if (!seen.insert(key).second) repeated.insert(key);
            }
            return true;
        };
        return Json::parse(source, noteRepeats, false);
    };
    Json json = parse(text);
    // A number too large for a double (1e400) stops the parser. Each one is replaced by
    // null in a copy of the text and noted for its key, so that it costs only that key.
    std::string patched;
    std::map<std::string, std::string, std::less<>> tooLarge;  // key -> the number's text
    for (int n = 0; json.is_discarded() && n < MaxOverflows; ++n) {
        std::string_view source = patched.empty() ? text : std::string_view(patched);
        OverflowFinder finder(source);
        Json::sax_parse(source, &finder);
        if (!finder.found) break;
        const Overflow& at = *finder.found;
        if (at.isValue) tooLarge.emplace(at.key, std::string(source.substr(at.start, at.length)));
        std::string next(source);
        next.replace(at.start, at.length, "null");
        patched = std::move(next);
        json = parse(patched);
    }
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
            auto number = value.is_null() ? tooLarge.find(key) : tooLarge.end();
            std::string held = number != tooLarge.end() ? cut(number->second) : shown(value);
            result.dropped.push_back("key " + shown(key) + " holds " + held +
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
