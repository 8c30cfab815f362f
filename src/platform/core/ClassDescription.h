#pragma once
// The one description of a component class: its name, how to create it, its fields and
// the operations that scene controls, timed calls and scripts may name. The scene-file
// loader, timed calls by name, button bindings and the scene checker all read it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DataValue.h"
#include "platform/core/FieldList.h"

namespace sj {

struct Operation {
    enum class Argument { None, Int, Float, Bool, Text };
    std::string name;
    Argument argument = Argument::None;
    std::function<void(Component&, const DataValue&)> call;

    // Checks that `value` suits the argument; returns an error text, empty when fine.
    std::string checkArgument(const DataValue& value) const;
};

class ClassDescription {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    FieldList<Component> fields;
    std::vector<Operation> operations;
    // Checks a component read from a scene file once all its fields are in, for settings
    // that only make sense together; returns what is wrong, empty when fine.
    std::function<std::string(const Component&)> check;

    const Operation* findOperation(std::string_view op) const;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassDescription& d) : d_(d) {}

    template <class Owner, class V>
    ClassBuilder& field(std::string name, V Owner::*member) {
        d_.fields.template field<Owner>(std::move(name), member);
        return *this;
    }

    template <class Owner>
    ClassBuilder& op(std::string name, void (Owner::*fn)()) {
        add(std::move(name), Operation::Argument::None,
            [fn](Component& c, const DataValue&) { (static_cast<Owner&>(c).*fn)(); });
        return *this;
    }
    template <class Owner>
    ClassBuilder& op(std::string name, void (Owner::*fn)(int)) {
        add(std::move(name), Operation::Argument::Int, [fn](Component& c, const DataValue& v) {
            (static_cast<Owner&>(c).*fn)(static_cast<int>(v.asInt()));
        });
        return *this;
    }
    template <class Owner>
    ClassBuilder& op(std::string name, void (Owner::*fn)(float)) {
        add(std::move(name), Operation::Argument::Float, [fn](Component& c, const DataValue& v) {
            (static_cast<Owner&>(c).*fn)(static_cast<float>(v.asNumber()));
        });
        return *this;
    }
    template <class Owner>
    ClassBuilder& op(std::string name, void (Owner::*fn)(bool)) {
        add(std::move(name), Operation::Argument::Bool, [fn](Component& c, const DataValue& v) {
            (static_cast<Owner&>(c).*fn)(v.asBool());
        });
        return *this;
    }
    template <class Owner>
    ClassBuilder& op(std::string name, void (Owner::*fn)(const std::string&)) {
        add(std::move(name), Operation::Argument::Text, [fn](Component& c, const DataValue& v) {
            (static_cast<Owner&>(c).*fn)(v.asString());
        });
        return *this;
    }
    // An operation that starts the routine under its own name.
    template <class Owner>
    ClassBuilder& routine(std::string name, Routine (Owner::*fn)()) {
        add(name, Operation::Argument::None, [fn, name](Component& c, const DataValue&) {
            c.StartCoroutine(name, (static_cast<Owner&>(c).*fn)());
        });
        return *this;
    }

    // A rule over several fields that the scene-file loader applies to every component of
    // this class it reads (see ClassDescription::check).
    template <class Owner>
    ClassBuilder& check(std::string (*rule)(const Owner&)) {
        d_.check = [rule](const Component& c) { return rule(static_cast<const Owner&>(c)); };
        return *this;
    }

    // Takes over the fields and operations of a described base class.
    ClassBuilder& inherit(const ClassDescription& base) {
        d_.fields.append(base.fields);
        d_.operations.insert(d_.operations.end(), base.operations.begin(), base.operations.end());
        return *this;
    }

private:
    void add(std::string name, Operation::Argument a,
             std::function<void(Component&, const DataValue&)> call) {
        d_.operations.push_back(Operation{std::move(name), a, std::move(call)});
    }
    ClassDescription& d_;
};

}  // namespace sj
