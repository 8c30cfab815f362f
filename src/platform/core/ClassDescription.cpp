/*
 * Looks up the operations of a class description and vets their arguments. A caller finds the
 * operation by name, checks the argument and only then runs call, as Component::callOperation
 * does, because call goes straight to converting the value.
 */
#include "platform/core/ClassDescription.h"

namespace sj {

std::string Operation::checkArgument(const DataValue& value) const {
    switch (argument) {
        case Argument::None:
            return value.isNull() ? std::string{} : "operation '" + name + "' takes no argument";
        case Argument::Int:
            return value.isInteger() ? std::string{} : "operation '" + name + "' needs an integer";
        case Argument::Float:
            return value.isNumber() ? std::string{} : "operation '" + name + "' needs a number";
        case Argument::Bool:
            return value.isBool() ? std::string{} : "operation '" + name + "' needs true or false";
        case Argument::Text:
            return value.isString() ? std::string{} : "operation '" + name + "' needs a text";
    }
    return {};
}

// The first match wins, so an operation declared before inherit hides a base one of the same name.
const Operation* ClassDescription::findOperation(std::string_view op) const {
    for (const auto& o : operations)
        if (o.name == op) return &o;
    return nullptr;
}

}  // namespace sj
