/*
 * Keeps an object's effective active state in step with its own flag, its parent and its presence
 * in the scene. SetActive and onParentChanged both end in refreshActive, which tells the engine
 * and visits the children only when that state has changed. The same state decides whether
 * addComponent activates a new component at once.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"

namespace sj {

GameObject::GameObject(Engine& engine, std::string objectName)
    : name(std::move(objectName)), engine_(engine), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive();
}

void GameObject::refreshActive() {
    const Transform* parent = transform_.parent();
    bool now = inScene_ && !removed_ && activeSelf_ &&
               (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    // Stored before the hook and the children run, because each child reads its parent's flag to
    // work out its own.
    activeInHierarchy_ = now;
    engine_.objectActivationChanged(*this, now);
    // Index loop: a hook may add children while we walk them.
    for (size_t i = 0; i < transform_.children().size(); ++i)
        transform_.children()[i]->gameObject().refreshActive();
}

void GameObject::onParentChanged() {
    if (inScene_) engine_.reparented(*this);
    refreshActive();
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    if (inScene_) {
        engine_.componentAdded(*c);
        if (activeInHierarchy_) engine_.activateComponent(*c);
    }
    return c;
}

std::string GameObject::path() const {
    std::string p = name;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        p = t->gameObject().name + "/" + p;
    return p;
}

}  // namespace sj
