#pragma once
// What a field reader and a field copier need from the code that drives them.
#include <functional>
#include <string>

namespace sj {

class GameObject;
class Component;

// Reading fields from a scene file. References to other objects are resolved only after
// every object of the file exists, so they are handed over as deferred bindings.
class ReadContext {
public:
    virtual ~ReadContext() = default;

    // `path` names an object of the same file ("Canvas/Panel") or a template ("@Human").
    // `bind` receives the object and returns an error text, or an empty text when fine.
    virtual void deferObjectReference(const std::string& path,
                                      std::function<std::string(GameObject*)> bind) = 0;

    bool fail(std::string message) {
        error = std::move(message);
        return false;
    }
    std::string error;
};

// Copying fields when a template or an object is copied into the scene: references that
// point inside the copied tree are moved over to the copy.
class CloneContext {
public:
    virtual ~CloneContext() = default;
    virtual GameObject* remap(GameObject* original) const = 0;
    virtual Component* remap(Component* original) const = 0;
};

}  // namespace sj
