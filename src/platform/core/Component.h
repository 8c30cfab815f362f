#pragma once
// Base of every behaviour attached to a scene object. The engine calls the hooks below at
// fixed moments of the frame (see Engine.h for the order). A hook that a class does not
// override costs nothing after its first call: the base version takes the component off
// that hook's list. Overrides must not call the base hook.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Lifetime.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace sj {

class GameObject;
class Transform;
class Engine;
class ClassDescription;
class DataValue;
class Collider;          // physics: the other collider of a trigger event
struct Collision;        // physics: a contact between two solid colliders
struct PointerEventData; // ui: a press or release on a UI element

class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Engine hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() { hooks_ &= ~kUpdateHook; }
    virtual void LateUpdate() { hooks_ &= ~kLateUpdateHook; }
    virtual void FixedUpdate() { hooks_ &= ~kFixedUpdateHook; }
    virtual void OnGUI() { hooks_ &= ~kGuiHook; }
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}

    // Timed call of a described operation, after `delay` seconds of scaled time. Never
    // cancelled; scheduling it twice runs it twice; kept while the object is inactive;
    // dropped when the component is removed.
    void Invoke(std::string_view operation, float delay);

    // Starts a routine under a name (its first pass runs now). Refused, with an error
    // line, while the object is inactive.
    bool StartCoroutine(std::string name, Routine routine);
    // Starts the described routine operation of that name.
    bool StartCoroutine(std::string_view describedRoutine);
    // Stops every running routine of that name on this component.
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // The class description this component was registered with (null if none).
    const ClassDescription* description() const;
    // Calls a described operation by name; returns an error text, empty on success.
    std::string callOperation(std::string_view operation, const DataValue& argument);

    static constexpr unsigned kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4,
                              kGuiHook = 8;
    unsigned hooks() const { return hooks_; }

private:
    friend class GameObject;
    friend class Engine;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool removed_ = false;
    unsigned hooks_ = kUpdateHook | kLateUpdateHook | kFixedUpdateHook | kGuiHook;
};

}  // namespace sj
