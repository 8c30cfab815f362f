#pragma once
// Copies an object tree (a template, or an object of the scene) through the class
// descriptions: every described field is copied, and references that point inside the
// copied tree are moved over to the copy, as a designer expects of a spawned template.
#include "platform/core/Engine.h"

namespace sj {

class ObjectCloner {
public:
    explicit ObjectCloner(Engine& engine) : engine_(engine) {}
    // The copy is detached: hand it to Engine::adopt to bring it into the scene.
    ObjectTree clone(const GameObject& original);

private:
    Engine& engine_;
};

}  // namespace sj
