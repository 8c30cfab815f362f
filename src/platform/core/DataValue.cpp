#include "platform/core/DataValue.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace sj {
namespace {

// Where a byte offset of `text` lies, as "line L, column C" (both from 1).
std::string positionOf(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// Finds the first list or record opened deeper than the limit, before anything is built:
// the document tree and everything that walks it recurse once per level.
bool tooDeep(std::string_view text, size_t& offset) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > DataValue::kMaxJsonDepth) {
                offset = i;
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

// Builds the tree straight from the JSON library's events, with its own stack of open
// lists and records: no recursion, and a number the library cannot hold (1e400) is a
// parse error like any other instead of an exception.
class DataValue::JsonBuilder {
public:
    using Json = nlohmann::json;
    explicit JsonBuilder(std::string_view text) : text_(text) {}

    DataValue root;
    std::string error;

    bool null() { return add(DataValue()); }
    bool boolean(bool b) { return add(DataValue(b)); }
    bool number_integer(Json::number_integer_t i) { return add(DataValue(static_cast<std::int64_t>(i))); }
    bool number_unsigned(Json::number_unsigned_t u) {
        // Above the largest integer the value is still a number, only not an exact one.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return add(DataValue(static_cast<double>(u)));
        return add(DataValue(static_cast<std::int64_t>(u)));
    }
    bool number_float(Json::number_float_t d, const Json::string_t&) { return add(DataValue(d)); }
    bool string(Json::string_t& s) { return add(DataValue(std::move(s))); }
    bool binary(Json::binary_t&) { return false; }  // never produced by JSON text
    bool start_object(std::size_t) { return open(DataValue::object()); }
    bool key(Json::string_t& k) {
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(DataValue::array()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& e) {
        // The library's text reads "[json.exception.parse_error.101] parse error at line 1,
        // column 5: syntax error ..."; keep the reason and name the place once, our way.
        std::string what = e.what();
        if (size_t bracket = what.find("] "); bracket != std::string::npos) what.erase(0, bracket + 2);
        if (what.rfind("parse error", 0) == 0)
            if (size_t colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
        // `position` is just past the token that went wrong; name where that token starts.
        error = positionOf(text_, position > lastToken.size() ? position - lastToken.size() : 0) + ": " + what;
        return false;
    }

private:
    struct Open {
        DataValue* value;
        std::unordered_map<std::string, size_t> memberIndex;  // records only
    };

    // Places a finished value in the open list or record (a repeated key keeps its first
    // place and takes the last value, as before); returns where it now lives.
    DataValue* place(DataValue v) {
        if (open_.empty()) {
            root = std::move(v);
            return &root;
        }
        Open& top = open_.back();
        if (top.value->kind_ == Kind::Array) {
            top.value->items_.push_back(std::move(v));
            return &top.value->items_.back();
        }
        auto [it, fresh] = top.memberIndex.emplace(key_, top.value->members_.size());
        if (fresh) {
            top.value->members_.emplace_back(std::move(key_), std::move(v));
        } else {
            top.value->members_[it->second].second = std::move(v);
        }
        return &top.value->members_[it->second].second;
    }
    bool add(DataValue v) {
        place(std::move(v));
        return true;
    }
    bool open(DataValue v) {
        // The pre-scan refuses deeper files; this only guards against a mismatch with it.
        if (open_.size() >= static_cast<size_t>(kMaxJsonDepth)) return false;
        // An open value is the last one of its parent, which takes nothing else until it is
        // closed, so the pointer stays valid.
        DataValue* placed = place(std::move(v));
        open_.push_back({placed, {}});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::string_view text_;
    std::string key_;
    std::vector<Open> open_;
};

const DataValue* DataValue::find(std::string_view key) const {
    for (const auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

void DataValue::set(std::string key, DataValue v) {
    for (auto& [k, old] : members_)
        if (k == key) {
            old = std::move(v);
            return;
        }
    members_.emplace_back(std::move(key), std::move(v));
}

const char* DataValue::kindName(Kind k) {
    switch (k) {
        case Kind::Null: return "null";
        case Kind::Bool: return "true or false";
        case Kind::Int: return "an integer";
        case Kind::Float: return "a number";
        case Kind::String: return "a text";
        case Kind::Array: return "a list";
        case Kind::Object: return "a record";
    }
    return "?";
}

DataValue DataValue::parseJson(std::string_view text, std::string& error) {
    error.clear();
    size_t deepAt = 0;
    if (tooDeep(text, deepAt)) {
        error = positionOf(text, deepAt) + ": lists and records nest deeper than " +
                std::to_string(kMaxJsonDepth) + " levels";
        return {};
    }
    JsonBuilder builder(text);
    // Members stay in file order: objects are listed as the designer wrote them.
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) {
        error = builder.error.empty() ? "the text cannot be read as JSON" : builder.error;
        return {};
    }
    return std::move(builder.root);
}

DataValue DataValue::fromArgument(std::string_view text) {
    if (text == "true") return DataValue(true);
    if (text == "false") return DataValue(false);
    std::int64_t i = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
    if (ec == std::errc() && p == text.data() + text.size() && !text.empty()) return DataValue(i);
    double d = 0;
    auto [p2, ec2] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (ec2 == std::errc() && p2 == text.data() + text.size() && !text.empty()) return DataValue(d);
    return DataValue(std::string(text));
}

}  // namespace sj
