#pragma once
// A call that a scene file binds to a UI control, written as
//   { "target": "Canvas/Menu", "call": "MainMenu.Play", "arg": 2 }
// - the described operation `Play` of the `MainMenu` component on the object at that path,
// with a fixed argument or none. Everything is checked when the file is read: an unknown
// class or operation, an argument of the wrong type, a path that leads nowhere or an object
// without that component makes the file fail to load.
#include <string>

#include "platform/core/ClassDescription.h"
#include "platform/core/DataValue.h"
#include "platform/core/FieldContext.h"
#include "platform/core/Ref.h"

namespace sj {

struct BoundCall {
    std::string targetPath;
    std::string className;
    std::string operation;
    DataValue argument;        // null: the operation takes none
    bool passesValue = false;  // value controls: the new value is the argument
    Ref<Component> target;

    // Makes the call with `value` as the argument when `passesValue`; returns an error
    // text, empty on success.
    std::string invoke(const DataValue& value) const;
    std::string describe() const { return className + "." + operation + " on " + targetPath; }
};

namespace detail {
// Reads one entry. `passed` is what the control hands over: nothing for a click, a
// number for a value change (an operation taking a float then receives the value).
bool readBoundCall(const DataValue& v, BoundCall& out, Operation::Argument passed, ReadContext& ctx);
void copyBoundCall(const BoundCall& source, BoundCall& copy, const CloneContext& ctx);
}  // namespace detail

}  // namespace sj
