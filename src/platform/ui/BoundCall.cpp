/*
 * Turns a scene file's call record into a BoundCall, then makes that call when a control fires.
 * Reading checks the keys, class, operation and argument at once, but leaves the target path to a
 * deferred callback that fills in `target`. Until that callback has run, `invoke` has nothing to
 * call. Copying moves the target over to the cloned object through the clone context.
 */
#include "platform/ui/BoundCall.h"

#include <typeindex>

#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"

namespace sj {

// A target that is gone is reported as an error text, so the control that fires the call needs no
// check of its own.
std::string BoundCall::invoke(const DataValue& value) const {
    Component* c = target.get();
    if (!c) return "the target has been removed";
    return c->callOperation(operation, passesValue ? value : argument);
}

namespace detail {

// `out` is reset only after the record's shape has been checked, so an earlier failure leaves it
// as it was, while a later one leaves it partly filled.
bool readBoundCall(const DataValue& v, BoundCall& out, Operation::Argument passed, ReadContext& ctx) {
    if (!v.isObject()) return ctx.fail("a call must be a record with \"target\" and \"call\"");
    for (const auto& [key, value] : v.members())
        if (key != "target" && key != "call" && key != "arg") return ctx.fail("unknown key '" + key + "'");
    const DataValue* target = v.find("target");
    const DataValue* call = v.find("call");
    if (!target || !target->isString() || target->asString().empty())
        return ctx.fail("\"target\" must be an object path");
    if (!call || !call->isString()) return ctx.fail("\"call\" must be a text \"Class.Operation\"");
    const std::string& text = call->asString();
    // Only the first dot splits: "MainMenu.Play" has it at 8, giving "MainMenu" and "Play", and
    // any later dot stays in the operation's name.
    size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size())
        return ctx.fail("\"call\" must read \"Class.Operation\", found '" + text + "'");

    out = BoundCall{};
    out.targetPath = target->asString();
    out.className = text.substr(0, dot);
    out.operation = text.substr(dot + 1);
    const ClassDescription* d = ClassRegistry::global().find(out.className);
    if (!d) return ctx.fail("unknown class '" + out.className + "'");
    const Operation* op = d->findOperation(out.operation);
    if (!op) return ctx.fail("class " + d->name + " has no operation '" + out.operation + "'");

    const DataValue* arg = v.find("arg");
    // A written "arg" wins over the control's value, even for an operation taking a float.
    if (arg) {
        std::string err = op->checkArgument(*arg);
        if (!err.empty()) return ctx.fail(err);
        out.argument = *arg;
    } else if (passed == Operation::Argument::Float && op->argument == Operation::Argument::Float) {
        out.passesValue = true;
    } else {
        // Checking a null value asks whether the operation can run without an argument.
        std::string err = op->checkArgument(DataValue{});
        if (!err.empty()) return ctx.fail(err + " (give it an \"arg\")");
    }

    // The callback writes through this pointer, so `out` must stay at the same address until the
    // deferred references are resolved.
    BoundCall* slot = &out;
    ctx.deferObjectReference(out.targetPath, [slot, d](GameObject* obj) -> std::string {
        for (const auto& c : obj->components()) {
            // The component's exact type must match; one of a derived class is passed over.
            if (std::type_index(typeid(*c)) == d->type) {
                slot->target = c.get();
                return {};
            }
        }
        return "the object has no " + d->name + " component";
    });
    return true;
}

void copyBoundCall(const BoundCall& source, BoundCall& copy, const CloneContext& ctx) {
    copy = source;
    // The plain copy still points at the source's target, so it is replaced here.
    copy.target = source.target ? ctx.remap(source.target.get()) : nullptr;
}

}  // namespace detail
}  // namespace sj
