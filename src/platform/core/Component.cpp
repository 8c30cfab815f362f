/*
 * Connects a component to its object, the engine and its class description. Work requested by name
 * goes through description() and findOperation, then either to the engine's timed calls or
 * straight to the method, which for a routine operation leads back to StartCoroutine. The
 * component must be attached to an object first: only isActiveAndEnabled and SetEnabled test
 * object_ for null.
 */
#include "platform/core/Component.h"

#include <exception>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace sj {

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }
const std::string& Component::name() const { return object_->name; }
bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // On an inactive object, or once the component is removed, only the flag changes and the
    // engine is not told.
    if (!object_ || !object_->activeInHierarchy() || removed_) return;
    if (on)
        engine().activateComponent(*this);
    else if (awoken_)
        engine().deactivateComponent(*this);
}

const ClassDescription* Component::description() const {
    // typeid of the dereferenced object gives the most derived class, so a subclass needs its own
    // registration; its base's description is not found for it.
    return ClassRegistry::global().find(typeid(*this));
}

void Component::Invoke(std::string_view operation, float delay) {
    const ClassDescription* d = description();
    const Operation* op = d ? d->findOperation(operation) : nullptr;
    // A timed call carries no argument, so an operation that takes one is refused like an unknown
    // name. The caller learns of it only through the log.
    if (!op || op->argument != Operation::Argument::None) {
        Log::Error("Trying to Invoke method: " + (d ? d->name : std::string("?")) + "." +
                   std::string(operation) + " couldn't be called.");
        return;
    }
    Engine& e = engine();
    // The due time is absolute: a delay of 5 asked for at 12.0 s falls due at 17.0 s.
    e.timedCalls().schedule(*this, *op, e.time().timeAsDouble() + delay);
}

bool Component::StartCoroutine(std::string name, Routine routine) {
    if (!object_->activeInHierarchy()) {
        Log::Error("Coroutine '" + name + "' couldn't be started because the game object '" +
                   object_->name + "' is inactive!");
        return false;
    }
    engine().routines().start(*this, std::move(name), std::move(routine));
    return true;
}

bool Component::StartCoroutine(std::string_view describedRoutine) {
    // A routine operation comes back from here to the overload above under its own name. A plain
    // operation without an argument would be run as well.
    std::string err = callOperation(describedRoutine, DataValue{});
    if (!err.empty()) Log::Error("StartCoroutine: " + err);
    return err.empty();
}

void Component::StopCoroutine(std::string_view name) { engine().routines().stop(*this, name); }
void Component::StopAllCoroutines() { engine().routines().stopAll(*this); }

std::string Component::callOperation(std::string_view operation, const DataValue& argument) {
    const ClassDescription* d = description();
    if (!d) return "the component's class is not described";
    const Operation* op = d->findOperation(operation);
    if (!op) return "class " + d->name + " has no operation '" + std::string(operation) + "'";
    // Checked before the call, so a value of the wrong kind never reaches the method.
    std::string err = op->checkArgument(argument);
    if (!err.empty()) return err;
    try {
        op->call(*this, argument);
    } catch (const std::exception& e) {
        // An exception derived from std::exception ends here as error text instead of unwinding
        // into the caller; whatever the operation had already changed stays changed.
        return d->name + "." + op->name + " failed: " + e.what();
    }
    return {};
}

}  // namespace sj
