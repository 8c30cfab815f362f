#pragma once
// The running game world: the objects of the scene, the clock, timed calls, routines,
// removals, scene loading and the services. One frame, in order:
//   1. services' beginFrame; pending Start calls
//   2. fixed steps of 0.02 s of scaled time, as many as the clock owes; in each:
//      FixedUpdate of all, then the services' fixed step (physics and its callbacks)
//   3. Update of all, then the services' update
//   4. resumed routines, then due timed calls, then due removals (a call and a removal
//      due at the same moment: the call runs first). Removals wait for this point even
//      when asked for during a fixed step.
//   5. LateUpdate of all; the GUI pass; drawing
//   6. end of frame: scene changes, saving
// At time scale 0 there are no fixed steps and frame time is 0, but Update still runs.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Lifetime.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneFlow.h"
#include "platform/core/TemplateLibrary.h"
#include "platform/core/TimeState.h"
#include "platform/core/TimedCallQueue.h"

namespace sj {

class EngineSystem;

// Objects built outside the scene (a scene file being loaded, a template), owned here
// until the scene adopts them.
struct ObjectTree {
    std::vector<std::unique_ptr<GameObject>> objects;  // every object, parents first
    std::vector<GameObject*> roots;
};

// The engine carries a life token like objects do, so services that outlive it (a physics
// world destroyed after the engine) can hold a Ref<Engine> and tell that it is gone.
class Engine : public Lifetime {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    // One frame after `realSeconds` of real time.
    void frame(double realSeconds);

    TimeState& time() { return time_; }
    TimedCallQueue& timedCalls() { return timedCalls_; }
    RoutineScheduler& routines() { return routines_; }
    SceneFlow& scenes() { return scenes_; }
    TemplateLibrary& templates() { return templates_; }

    // Objects.
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    GameObject* instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject* instantiate(const GameObject& original, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    void destroy(GameObject* object, float delay = 0);
    void destroy(Component* component, float delay = 0);
    void dontDestroyOnLoad(GameObject* object);
    // Finds an object by path from a root ("Canvas/Panel"), inactive ones included.
    GameObject* find(std::string_view path) const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // Builds a tree of new objects outside the scene, for loaders.
    std::unique_ptr<GameObject> makeDetachedObject(std::string name);
    // Moves a built tree into the scene: every object is created before any is woken.
    void adopt(ObjectTree tree);
    // Removes every object that is not kept across scene loads, at once.
    void unloadScene();

    void addSystem(EngineSystem* system);
    void removeSystem(EngineSystem* system);

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Internal, for Component and GameObject.
    void componentAdded(Component& c);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void objectActivationChanged(GameObject& obj, bool active);
    void reparented(GameObject& obj);

private:
    struct PendingRemoval {
        double due;
        std::uint64_t sequence;
        Ref<GameObject> object;
        Ref<Component> component;
    };
    void runPendingStarts();
    void runHook(std::vector<Component*>& list, unsigned hook, void (Component::*fn)());
    void processRemovals(bool dueOnly);
    void removeNow(GameObject& obj);
    void removeNow(Component& c);
    void compact();
    GameObject* cloneTree(const GameObject& original, Transform* parent,
                          const Vector3* position, const Quaternion* rotation);

    TimeState time_;
    TimedCallQueue timedCalls_;
    RoutineScheduler routines_{time_};
    SceneFlow scenes_{*this};
    TemplateLibrary templates_{*this};

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> updateList_, lateList_, fixedList_, guiList_;
    std::vector<Component*> pendingStart_;
    std::vector<PendingRemoval> removals_;
    std::uint64_t removalSequence_ = 0;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<EngineSystem*> systems_;
    bool needsCompaction_ = false;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

// Script-facing helpers on the current engine.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DontDestroyOnLoad(GameObject* object);

}  // namespace sj
