#include "platform/core/DataValue.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace sj {
namespace {

template <class Json>
DataValue convert(const Json& j) {
    switch (j.type()) {
        case nlohmann::detail::value_t::null: return {};
        case nlohmann::detail::value_t::boolean: return DataValue(j.template get<bool>());
        case nlohmann::detail::value_t::number_integer:
            return DataValue(static_cast<std::int64_t>(j.template get<std::int64_t>()));
        case nlohmann::detail::value_t::number_unsigned:
            return DataValue(static_cast<std::int64_t>(j.template get<std::uint64_t>()));
        case nlohmann::detail::value_t::number_float: return DataValue(j.template get<double>());
        case nlohmann::detail::value_t::string: return DataValue(j.template get<std::string>());
        case nlohmann::detail::value_t::array: {
            DataValue a = DataValue::array();
            for (const auto& item : j) a.push(convert(item));
            return a;
        }
        case nlohmann::detail::value_t::object: {
            DataValue o = DataValue::object();
            for (const auto& [k, v] : j.items()) o.set(k, convert(v));
            return o;
        }
        default: return {};
    }
}

}  // namespace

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
    // Keep the members in file order: objects are listed as the designer wrote them.
    using ordered = nlohmann::ordered_json;
    try {
        ordered j = ordered::parse(text.begin(), text.end());
        return convert(j);
    } catch (const nlohmann::json::parse_error& e) {
        error = e.what();
        return {};
    }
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
