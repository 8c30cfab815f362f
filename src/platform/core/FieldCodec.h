/*
 * Turns scene data into typed fields and copies such fields from an object to its clone. The
 * field's type picks a codec at compile time; its read checks the kind of the value, then stores
 * it and returns true, or leaves a message in the context and returns false. List and record
 * codecs hand their parts to the codecs of the part types. References are finished later, through
 * a callback given to the read context, and are redirected through the clone context when copied.
 */
#pragma once
// How each field type is read from scene data and copied with its object. Add a
// specialisation of FieldCodec for a new field type (asset handles, for example).
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/DataValue.h"
#include "platform/core/FieldContext.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace sj {

// A field whose type matches no specialisation stops the build where FieldList::field uses its
// codec, rather than failing when a scene is loaded.
template <class V, class Enable = void>
struct FieldCodec;  // no codec: the field type cannot appear in a scene file

// FieldList.h includes this header, so including it here would be circular. The concept below
// needs only a reference to the list, for which this declaration is enough.
template <class Owner>
class FieldList;

// Plain records (a struct inside a component) describe their fields with
// `static void DescribeFields(FieldList<R>&)`.
template <class R>
concept DescribedRecord = requires(FieldList<R>& list) { R::DescribeFields(list); };

namespace detail {
bool readFloats(const DataValue& v, float* out, size_t minCount, size_t maxCount, ReadContext& ctx);
}

template <>
struct FieldCodec<int> {
    static constexpr const char* typeName = "int";
    static bool read(const DataValue& v, int& out, ReadContext& ctx) {
        if (!v.isInteger()) return ctx.fail(std::string("expected an integer, found ") + v.kindName());
        auto i = v.asInt();
        // The range is tested before the cast: with a 32-bit int, 2147483648 is refused instead of
        // turning into a negative number.
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return ctx.fail("integer out of range");
        out = static_cast<int>(i);
        return true;
    }
    static void copy(const int& s, int& d, const CloneContext&) { d = s; }
};

// Serves float, double and long double alike; all three report the type name "float".
template <class F>
    requires std::is_floating_point_v<F>
struct FieldCodec<F> {
    static constexpr const char* typeName = "float";
    static bool read(const DataValue& v, F& out, ReadContext& ctx) {
        if (!v.isNumber()) return ctx.fail(std::string("expected a number, found ") + v.kindName());
        out = static_cast<F>(v.asNumber());
        return true;
    }
    static void copy(const F& s, F& d, const CloneContext&) { d = s; }
};

template <>
struct FieldCodec<bool> {
    static constexpr const char* typeName = "bool";
    static bool read(const DataValue& v, bool& out, ReadContext& ctx) {
        if (!v.isBool()) return ctx.fail(std::string("expected true or false, found ") + v.kindName());
        out = v.asBool();
        return true;
    }
    static void copy(const bool& s, bool& d, const CloneContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* typeName = "text";
    static bool read(const DataValue& v, std::string& out, ReadContext& ctx) {
        if (!v.isString()) return ctx.fail(std::string("expected a text, found ") + v.kindName());
        out = v.asString();
        return true;
    }
    static void copy(const std::string& s, std::string& d, const CloneContext&) { d = s; }
};

// Enumerations are read by number unless they have a full specialisation of their own, such as one
// deriving from NamedEnumCodec, which the compiler prefers to this one.
template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static constexpr const char* typeName = "int";
    static bool read(const DataValue& v, E& out, ReadContext& ctx) {
        if (!v.isInteger()) return ctx.fail(std::string("expected an integer, found ") + v.kindName());
        out = static_cast<E>(v.asInt());
        return true;
    }
    static void copy(const E& s, E& d, const CloneContext&) { d = s; }
};

template <>
struct FieldCodec<Vector3> {
    static constexpr const char* typeName = "vector3";
    static bool read(const DataValue& v, Vector3& out, ReadContext& ctx) {
        // The numbers go to a local array first, so a list that fails halfway leaves the field
        // with its earlier value.
        float f[3];
        if (!detail::readFloats(v, f, 3, 3, ctx)) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
    static void copy(const Vector3& s, Vector3& d, const CloneContext&) { d = s; }
};

template <>
struct FieldCodec<Vector2> {
    static constexpr const char* typeName = "vector2";
    static bool read(const DataValue& v, Vector2& out, ReadContext& ctx) {
        float f[2];
        if (!detail::readFloats(v, f, 2, 2, ctx)) return false;
        out = {f[0], f[1]};
        return true;
    }
    static void copy(const Vector2& s, Vector2& d, const CloneContext&) { d = s; }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static constexpr const char* typeName = "rotation";
    static bool read(const DataValue& v, Quaternion& out, ReadContext& ctx) {
        float f[3];
        if (!detail::readFloats(v, f, 3, 3, ctx)) return false;
        out = Quaternion::Euler(f[0], f[1], f[2]);
        return true;
    }
    static void copy(const Quaternion& s, Quaternion& d, const CloneContext&) { d = s; }
};

// Colours are [r, g, b] or [r, g, b, a] with components 0..1.
template <>
struct FieldCodec<Color> {
    static constexpr const char* typeName = "color";
    static bool read(const DataValue& v, Color& out, ReadContext& ctx) {
        // The fourth entry stays 1 when the list has only three numbers: [0.5, 0, 0] becomes (0.5,
        // 0, 0, 1), an opaque colour.
        float f[4] = {1, 1, 1, 1};
        if (!detail::readFloats(v, f, 3, 4, ctx)) return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static void copy(const Color& s, Color& d, const CloneContext&) { d = s; }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static constexpr const char* typeName = "list";
    static bool read(const DataValue& v, std::vector<V>& out, ReadContext& ctx) {
        if (!v.isArray()) return ctx.fail(std::string("expected a list, found ") + v.kindName());
        // Clearing before resizing makes every slot a fresh V. Without it, records from an earlier
        // value would keep the fields that the new data leaves out.
        out.clear();
        out.resize(v.items().size());  // sized first: deferred references keep their slot
        for (size_t i = 0; i < out.size(); ++i) {
            if (!FieldCodec<V>::read(v.items()[i], out[i], ctx)) {
                // Each level puts its own place in front of the message, so a nested failure reads
                // from the outside in, as in "item 2: field 'count': integer out of range". Items
                // before the failing one stay in out.
                ctx.error = "item " + std::to_string(i) + ": " + ctx.error;
                return false;
            }
        }
        return true;
    }
    // The two lists must be different objects, because clearing d would empty s as well. Items go
    // through their own codec, so references inside a list are redirected too.
    static void copy(const std::vector<V>& s, std::vector<V>& d, const CloneContext& c) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<V>::copy(s[i], d[i], c);
    }
};

namespace detail {
// Resolves a path to the thing a reference field of type T points at.
std::string bindGameObject(GameObject* obj, Ref<GameObject>& out);
std::string bindTransform(GameObject* obj, Ref<Transform>& out);
}  // namespace detail

// References: a path text ("Canvas/Panel", "@Template") or null for none.
template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr const char* typeName = "reference";
    static bool read(const DataValue& v, Ref<T>& out, ReadContext& ctx) {
        // The field stays empty until the binding runs. A true result for a path means only that
        // the reference was handed over, not that its object exists.
        out = nullptr;
        if (v.isNull()) return true;
        if (!v.isString())
            return ctx.fail(std::string("expected an object path or null, found ") + v.kindName());
        // The callback keeps the address of the field itself, so neither the owner nor a list
        // around the field may move, grow or be destroyed before the binding has run.
        Ref<T>* slot = &out;
        ctx.deferObjectReference(v.asString(), [slot](GameObject* obj) -> std::string {
            if constexpr (std::is_same_v<T, GameObject>) {
                return detail::bindGameObject(obj, *slot);
            } else if constexpr (std::is_same_v<T, Transform>) {
                return detail::bindTransform(obj, *slot);
            } else {
                // Takes the first component whose class is T or derives from it, in the order the
                // components were added. If there is none, the field stays empty and the returned
                // text reports why.
                T* c = obj->template GetComponent<T>();
                if (!c) return std::string("the object has no component of the field's class");
                *slot = c;
                return {};
            }
        });
        return true;
    }
    // The clone context decides where the copied reference points. When Panel is cloned with its
    // child Icon, a reference to Icon moves to the new Icon, while one to a Canvas above Panel
    // still means the same Canvas.
    static void copy(const Ref<T>& s, Ref<T>& d, const CloneContext& c) {
        T* p = s.get();
        if (!p) {
            d = nullptr;
        } else if constexpr (std::is_same_v<T, GameObject>) {
            d = c.remap(p);
        } else if constexpr (std::is_same_v<T, Transform>) {
            // The context maps objects and components but not transforms, so the way leads through
            // the owning object to the transform of its counterpart.
            d = &c.remap(&p->gameObject())->transform();
        } else {
            // The cast back to T relies on the context returning a component of the same class as
            // the one it was given.
            d = static_cast<T*>(c.remap(static_cast<Component*>(p)));
        }
    }
};

namespace detail {
// Defined with the field lists (FieldList.h), which know a record's fields.
template <class R>
bool readRecordFields(const DataValue& v, R& out, ReadContext& ctx);
template <class R>
void copyRecordFields(const R& s, R& d, const CloneContext& c);
}  // namespace detail

// Members defined here, not out of line: some compilers cannot match an out-of-line
// member to a partial specialization constrained by a concept.
template <DescribedRecord R>
struct FieldCodec<R> {
    static constexpr const char* typeName = "record";
    static bool read(const DataValue& v, R& out, ReadContext& ctx) {
        return detail::readRecordFields(v, out, ctx);
    }
    static void copy(const R& s, R& d, const CloneContext& c) { detail::copyRecordFields(s, d, c); }
};

}  // namespace sj
