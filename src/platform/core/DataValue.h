#pragma once
// A small document tree (null, bool, integer, float, text, list, record) that scene files,
// templates, script arguments and button bindings are read into. Keeping it our own keeps
// the JSON library out of every header.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sj {

class DataValue {
public:
    enum class Kind { Null, Bool, Int, Float, String, Array, Object };
    using Member = std::pair<std::string, DataValue>;

    DataValue() = default;
    DataValue(bool b) : kind_(Kind::Bool), bool_(b) {}
    DataValue(int i) : kind_(Kind::Int), int_(i) {}
    DataValue(std::int64_t i) : kind_(Kind::Int), int_(i) {}
    DataValue(double d) : kind_(Kind::Float), float_(d) {}
    DataValue(const char* s) : kind_(Kind::String), string_(s) {}
    DataValue(std::string s) : kind_(Kind::String), string_(std::move(s)) {}
    static DataValue array() { return DataValue(Kind::Array); }
    static DataValue object() { return DataValue(Kind::Object); }

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    bool isInteger() const { return kind_ == Kind::Int; }
    bool isNumber() const { return kind_ == Kind::Int || kind_ == Kind::Float; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }

    bool asBool() const { return bool_; }
    std::int64_t asInt() const { return kind_ == Kind::Int ? int_ : static_cast<std::int64_t>(float_); }
    double asNumber() const { return kind_ == Kind::Int ? static_cast<double>(int_) : float_; }
    const std::string& asString() const { return string_; }
    const std::vector<DataValue>& items() const { return items_; }
    const std::vector<Member>& members() const { return members_; }
    const DataValue* find(std::string_view key) const;

    void push(DataValue v) { items_.push_back(std::move(v)); }
    void set(std::string key, DataValue v);

    // "an integer", "a text", ... for error messages.
    static const char* kindName(Kind k);
    const char* kindName() const { return kindName(kind_); }

    // Parses JSON text; on failure returns null and sets `error` (with line and column).
    // Numbers beyond a double and lists or records nested deeper than kMaxJsonDepth are
    // refused like any other malformed text.
    static DataValue parseJson(std::string_view text, std::string& error);
    static constexpr int kMaxJsonDepth = 128;
    // A script or binding argument: true/false, an integer, a number, else the text itself.
    static DataValue fromArgument(std::string_view text);

private:
    class JsonBuilder;
    explicit DataValue(Kind k) : kind_(k) {}

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    std::int64_t int_ = 0;
    double float_ = 0;
    std::string string_;
    std::vector<DataValue> items_;
    std::vector<Member> members_;
};

}  // namespace sj
