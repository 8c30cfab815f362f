/*
 * Keeps a table of named fields for a class, with each field's type hidden behind functions that
 * take the owner. The field method ties a member pointer to the codec of its type. For records,
 * readRecordFields looks up each key of the data in the table and copyRecordFields runs through
 * all entries. A record's table is built by DescribeFields on first use and shared from then on.
 */
#pragma once
// The described fields of a component class or of a plain record: name, type, how to
// read one from scene data and how to copy it to a copy of its owner.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FieldCodec.h"

namespace sj {

template <class Owner>
struct FieldEntry {
    std::string name;
    std::string typeName;
    std::function<bool(const DataValue&, Owner&, ReadContext&)> read;
    std::function<void(const Owner&, Owner&, const CloneContext&)> copy;
};

template <class Owner>
class FieldList {
public:
    // Describes `member` of a class derived from Owner (or of Owner itself).
    template <class Derived, class V>
    FieldList& field(std::string name, V Derived::*member) {
        entries_.push_back(FieldEntry<Owner>{
            std::move(name), FieldCodec<V>::typeName,
            [member](const DataValue& v, Owner& o, ReadContext& ctx) {
                // Only the member pointer is captured, and the cast is unchecked, so an entry may
                // be used only on an owner that really is a Derived.
                return FieldCodec<V>::read(v, static_cast<Derived&>(o).*member, ctx);
            },
            [member](const Owner& s, Owner& d, const CloneContext& c) {
                FieldCodec<V>::copy(static_cast<const Derived&>(s).*member,
                                    static_cast<Derived&>(d).*member, c);
            }});
        return *this;
    }

    // The first entry with the name wins. The pointer holds only until the next field or append,
    // which may move the entries.
    const FieldEntry<Owner>* find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.name == name) return &e;
        return nullptr;
    }
    const std::vector<FieldEntry<Owner>>& entries() const { return entries_; }
    void append(const FieldList& other) {
        entries_.insert(entries_.end(), other.entries_.begin(), other.entries_.end());
    }

private:
    std::vector<FieldEntry<Owner>> entries_;
};

template <DescribedRecord R>
const FieldList<R>& recordFields() {
    static const FieldList<R> list = [] {
        FieldList<R> l;
        R::DescribeFields(l);
        return l;
    }();
    return list;
}

namespace detail {
template <class R>
bool readRecordFields(const DataValue& v, R& out, ReadContext& ctx) {
    if (!v.isObject()) return ctx.fail(std::string("expected a record, found ") + v.kindName());
    const FieldList<R>& fields = recordFields<R>();
    // The data drives the loop, so a field it leaves out keeps the value already in out, and
    // fields read before a failure stay changed.
    for (const auto& [key, value] : v.members()) {
        const FieldEntry<R>* f = fields.find(key);
        if (!f) return ctx.fail("unknown field '" + key + "'");
        if (!f->read(value, out, ctx)) {
            ctx.error = "field '" + key + "': " + ctx.error;
            return false;
        }
    }
    return true;
}

template <class R>
void copyRecordFields(const R& s, R& d, const CloneContext& c) {
    for (const auto& f : recordFields<R>().entries()) f.copy(s, d, c);
}
}  // namespace detail

}  // namespace sj
