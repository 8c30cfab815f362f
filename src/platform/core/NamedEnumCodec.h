#pragma once
// Enumerations that scene files write by name ("Loop", "MiddleCenter", "Radial360") instead
// of by number, so a scene file reads like the editor it replaces. A type joins by providing
// `std::span<const EnumName<E>> enumNames(E)` (found by argument lookup) and a FieldCodec
// deriving from NamedEnumCodec<E>.
#include <span>
#include <string>

#include "platform/core/FieldCodec.h"

namespace sj {

template <class E>
struct EnumName {
    E value;
    const char* name;
};

template <class E>
struct NamedEnumCodec {
    static constexpr const char* typeName = "name";
    static bool read(const DataValue& v, E& out, ReadContext& ctx) {
        std::span<const EnumName<E>> names = enumNames(E{});
        if (v.isString()) {
            for (const auto& n : names) {
                if (v.asString() == n.name) {
                    out = n.value;
                    return true;
                }
            }
        }
        std::string choices;
        for (const auto& n : names) choices += (choices.empty() ? "" : ", ") + std::string(n.name);
        return ctx.fail("expected one of " + choices +
                        (v.isString() ? ", found '" + v.asString() + "'" : std::string(", found ") + v.kindName()));
    }
    static void copy(const E& s, E& d, const CloneContext&) { d = s; }
};

}  // namespace sj
