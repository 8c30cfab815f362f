#pragma once
// Enumerations that scene files write by name ("Loop", "Bool") rather than by number.
#include <cstddef>
#include <string>

#include "platform/core/FieldCodec.h"

namespace sj {

template <class E>
struct EnumName {
    E value;
    const char* name;
};

// FieldCodec<E> for an enumeration listed in a table of names.
template <class E, const auto& Names>
struct NamedEnumCodec {
    static constexpr const char* typeName = "name";
    static bool read(const DataValue& v, E& out, ReadContext& ctx) {
        if (v.isString())
            for (const EnumName<E>& n : Names)
                if (v.asString() == n.name) {
                    out = n.value;
                    return true;
                }
        std::string choices;
        for (const EnumName<E>& n : Names) choices += (choices.empty() ? "" : ", ") + std::string(n.name);
        return ctx.fail("expected one of " + choices +
                        (v.isString() ? ", found '" + v.asString() + "'" : std::string(", found ") + v.kindName()));
    }
    static void copy(const E& s, E& d, const CloneContext&) { d = s; }
};

}  // namespace sj
