/*
 * Drives the game world frame by frame and owns its objects from adoption to deletion. New objects
 * are built in a detached tree, and adopt registers their components and wakes them; Start is
 * queued and runs before the component's first frame hook. Hooks run over plain pointer lists in
 * which dead entries are nulled or skipped rather than erased. Removal has two stages: removeNow
 * runs the hooks and marks things removed, and compact frees the memory at the end of the frame,
 * so pointers held by running loops stay readable until then.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <set>
#include <exception>

#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectCloner.h"

namespace sj {
namespace {

Engine* g_engine = nullptr;
// Tolerance in seconds for rounding in summed frame times: a removal due at 1.0 already runs when
// the clock reads 0.9999995.
constexpr double kDueSlack = 1e-6;

// One failing hook is logged with its object's path and the pass goes on with the next component.
// Only exceptions derived from std::exception are stopped here.
template <class Fn>
void guarded(Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(hook) + " of " + c.gameObject().path() + " failed: " + e.what());
    }
}

// The standard heap functions keep the largest element in front, so ordering by "later" puts the
// earliest removal there. Equal due times fall back to the sequence number, which keeps the order
// of the requests.
constexpr auto removalLater = [](const auto& a, const auto& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
};

}  // namespace

// Engines nest: the newest becomes current and remembers the one before it, which the destructor
// puts back.
Engine::Engine() : previous_(g_engine) { g_engine = this; }

Engine::~Engine() {
    // Iterates over a copy because removeNow erases from roots_. Objects go first, while the
    // routines, timed calls and services their hooks may use still exist.
    for (GameObject* root : std::vector<GameObject*>(roots_)) removeNow(*root);
    routines_.clear();
    timedCalls_.clear();
    templates_.clear();
    compact();
    // Services that outlive the engine learn it here, so their own destructors leave it be.
    std::vector<EngineSystem*> systems;
    // The list is emptied before the services are told, so a removeSystem call made in response
    // cannot disturb this loop.
    systems.swap(systems_);
    for (EngineSystem* s : systems) s->engineDestroyed();
    if (g_engine == this) g_engine = previous_;
}

// Needs a living engine; code that may run without one asks currentOrNull and checks for null.
Engine& Engine::current() { return *g_engine; }
Engine* Engine::currentOrNull() { return g_engine; }

void Engine::frame(double realSeconds) {
    time_.beginFrame(realSeconds);
    for (EngineSystem* s : systems_) s->beginFrame();
    runPendingStarts();

    while (time_.fixedStepDue()) {
        time_.enterFixedStep();
        // Repeated in every step, so a component enabled during one fixed step gets its Start
        // before the FixedUpdate of the next.
        runPendingStarts();
        runHook(fixedList_, Component::kFixedUpdateHook, &Component::FixedUpdate);
        for (EngineSystem* s : systems_) s->fixedStep(time_.fixedDeltaTime());
        time_.leaveFixedStep();
    }

    runPendingStarts();
    runHook(updateList_, Component::kUpdateHook, &Component::Update);
    for (EngineSystem* s : systems_) s->update();

    routines_.resumeDue();
    timedCalls_.runDue(time_.timeAsDouble());
    processRemovals(true);

    runHook(lateList_, Component::kLateUpdateHook, &Component::LateUpdate);
    for (EngineSystem* s : systems_) s->lateUpdate();
    runHook(guiList_, Component::kGuiHook, &Component::OnGUI);
    for (EngineSystem* s : systems_) s->gui();
    for (EngineSystem* s : systems_) s->render();

    scenes_.endOfFrame();
    for (EngineSystem* s : systems_) s->endFrame();
    // Last in the frame, when none of the passes above is still walking the lists or holding a
    // removed object.
    compact();
}

void Engine::runHook(std::vector<Component*>& list, unsigned hook, void (Component::*fn)()) {
    // Index loop: components added during the pass are appended and wait for their Start.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        // Every component enters all four lists, and one without this hook's bit leaves the list
        // on the first pass that meets it. The slot is nulled, not erased, so the indices of the
        // running pass do not shift.
        if (c->removed_ || !(c->hooks_ & hook)) {
            list[i] = nullptr;
            needsCompaction_ = true;
            continue;
        }
        if (!c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_) continue;
        guarded(*c, "frame hook", [&] { (c->*fn)(); });
    }
}

void Engine::runPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        // Start may enable further components, which queue themselves in the now empty
        // pendingStart_. The outer loop repeats until nothing new arrives, so such chains finish
        // within this call.
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            c->startQueued_ = false;
            if (c->removed_ || c->started_) continue;
            // Disabled again before its first frame: queued anew when it is enabled.
            if (!c->enabled_ || !c->object_->activeInHierarchy_) continue;
            // Set before the call, so a Start that throws is not retried and one that toggles its
            // own component does not queue it again.
            c->started_ = true;
            guarded(*c, "Start", [&] { c->Start(); });
        }
    }
}

void Engine::componentAdded(Component& c) {
    updateList_.push_back(&c);
    lateList_.push_back(&c);
    fixedList_.push_back(&c);
    guiList_.push_back(&c);
}

void Engine::activateComponent(Component& c) {
    if (!c.object_->activeInHierarchy_ || c.removed_) return;
    // Awake runs once, on the first activation of the object, even if the component itself is
    // disabled; OnEnable and Start wait until it is enabled.
    if (!c.awoken_) {
        c.awoken_ = true;
        guarded(c, "Awake", [&] { c.Awake(); });
        // Awake may have removed the component or switched its object off, so both are checked
        // again.
        if (c.removed_ || !c.object_->activeInHierarchy_) return;
    }
    if (!c.enabled_) return;
    guarded(c, "OnEnable", [&] { c.OnEnable(); });
    // OnEnable comes with each activation, Start once in a lifetime. The startQueued_ flag keeps a
    // component that is switched off and on before its Start from being queued twice.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(&c);
    }
}

void Engine::deactivateComponent(Component& c) {
    guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::objectActivationChanged(GameObject& obj, bool active) {
    // The size is read anew each round because a hook may add components to this object.
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (active) {
            activateComponent(c);
        } else {
            if (c.awoken_ && c.enabled_) deactivateComponent(c);
            // Deactivation ends the object's routines; its timed calls stay scheduled.
            routines_.stopAll(c);
        }
    }
}

// Keeps roots_ in step with the parent links. Calling it again without a change does nothing, and
// an object that becomes a root goes to the end of the list.
void Engine::reparented(GameObject& obj) {
    auto it = std::find(roots_.begin(), roots_.end(), &obj);
    bool isRoot = obj.transform().parent() == nullptr;
    if (isRoot && it == roots_.end()) roots_.push_back(&obj);
    if (!isRoot && it != roots_.end()) roots_.erase(it);
}

std::unique_ptr<GameObject> Engine::makeDetachedObject(std::string name) {
    return std::make_unique<GameObject>(*this, std::move(name));
}

GameObject* Engine::createObject(std::string name, Transform* parent) {
    ObjectTree tree;
    tree.objects.push_back(makeDetachedObject(std::move(name)));
    GameObject* obj = tree.objects.back().get();
    tree.roots.push_back(obj);
    // Parented before adoption, so the first activation already takes the parent's state into
    // account.
    if (parent) obj->transform().SetParent(parent, false);
    adopt(std::move(tree));
    return obj;
}

// Works in three passes: ownership and hook lists, then roots, then waking. An Awake can therefore
// already find every object of its own tree.
void Engine::adopt(ObjectTree tree) {
    for (auto& o : tree.objects) {
        o->inScene_ = true;
        for (auto& c : o->components_) componentAdded(*c);
        objects_.push_back(std::move(o));
    }
    for (GameObject* r : tree.roots)
        if (!r->transform().parent()) roots_.push_back(r);
    for (GameObject* r : tree.roots) r->refreshActive();
}

GameObject* Engine::instantiate(const GameObject& original, Transform* parent) {
    return cloneTree(original, parent, nullptr, nullptr);
}

GameObject* Engine::instantiate(const GameObject& original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    return cloneTree(original, parent, &position, &rotation);
}

namespace {

// A copy takes its original's name while no sibling carries it, else the name with the
// lowest free number: "Human", "Human (1)", "Human (2)", so a path names each copy.
std::string freeSiblingName(const std::string& name, const Transform* parent, const std::vector<GameObject*>& roots) {
    // Names of siblings awaiting removal count as free. With "Human" and "Human (2)" present, a
    // copy of "Human" becomes "Human (1)"; a copy of "Human (1)", if that is taken, becomes "Human
    // (1) (1)".
    std::set<std::string> taken;
    auto note = [&](const GameObject& o) {
        if (!o.removalPending()) taken.insert(o.name);
    };
    if (parent)
        for (const Transform* c : parent->children()) note(c->gameObject());
    else
        for (const GameObject* r : roots) note(*r);
    if (!taken.count(name)) return name;
    for (int n = 1;; ++n) {
        std::string candidate = name + " (" + std::to_string(n) + ")";
        if (!taken.count(candidate)) return candidate;
    }
}

}  // namespace

GameObject* Engine::cloneTree(const GameObject& original, Transform* parent,
                              const Vector3* position, const Quaternion* rotation) {
    ObjectTree tree = ObjectCloner(*this).clone(original);
    GameObject* root = tree.roots.front();
    // The name is chosen before parenting; afterwards the copy would be among the siblings and
    // collide with its own name.
    root->name = freeSiblingName(root->name, parent, roots_);
    if (parent) root->transform().SetParent(parent, false);
    // The pose is set before adopt, so Awake and OnEnable of the copy already see it.
    if (position) root->transform().setPosition(*position);
    if (rotation) root->transform().setRotation(*rotation);
    adopt(std::move(tree));
    return root;
}

void Engine::destroy(GameObject* object, float delay) {
    if (!object || object->removed_) return;
    // A negative delay counts as 0. Nothing is removed here: even without a delay the object lives
    // until processRemovals. Asking twice is harmless, as the second entry finds it already
    // removed.
    removals_.push_back({time_.timeAsDouble() + std::max(0.0f, delay), removalSequence_++, object, {}});
    std::push_heap(removals_.begin(), removals_.end(), removalLater);
}

void Engine::destroy(Component* component, float delay) {
    if (!component || component->removed_) return;
    removals_.push_back({time_.timeAsDouble() + std::max(0.0f, delay), removalSequence_++, {}, component});
    std::push_heap(removals_.begin(), removals_.end(), removalLater);
}

void Engine::processRemovals(bool dueOnly) {
    const double now = time_.timeAsDouble();
    while (!removals_.empty() && (!dueOnly || removals_.front().due <= now + kDueSlack)) {
        // The entry leaves the heap before any hook runs, because OnDestroy may call destroy and
        // push new entries. Those with no delay are due at the same time and are handled by this
        // same loop.
        std::pop_heap(removals_.begin(), removals_.end(), removalLater);
        PendingRemoval r = std::move(removals_.back());
        removals_.pop_back();
        if (GameObject* o = r.object.get()) removeNow(*o);
        if (Component* c = r.component.get()) removeNow(*c);
    }
}

void Engine::removeNow(GameObject& obj) {
    if (obj.removed_) return;
    // Mark the whole subtree first so that the deactivation below reaches every object.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        o->removed_ = true;
        for (Transform* t : o->transform_.children()) stack.push_back(&t->gameObject());
    }
    // Hooks here may touch the tree, so refresh each object on its own.
    obj.refreshActive();
    for (GameObject* o : subtree) o->refreshActive();
    // Backwards, so descendants are destroyed before their ancestors. For A with children B and C
    // the walk above collects A, C, B, and OnDestroy runs for B, C, A.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        for (auto& c : (*it)->components_) {
            if (c->awoken_) guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
            c->removed_ = true;
            c->endLife();
        }
        (*it)->endLife();
    }
    obj.transform_.detachFromParent();
    // Comes after detaching, so the object is not left listed as a root even if losing its parent
    // put it there.
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &obj), roots_.end());
    needsCompaction_ = true;
}

void Engine::removeNow(Component& c) {
    if (c.removed_) return;
    GameObject& obj = *c.object_;
    // OnDisable is owed only if OnEnable could have run: awoken, enabled and on an active object.
    if (c.awoken_ && c.enabled_ && obj.activeInHierarchy_) deactivateComponent(c);
    routines_.stopAll(c);
    if (c.awoken_) guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.removed_ = true;
    c.endLife();
    // Looked up only after the hooks, which may have changed the component list. Ownership moves
    // to the graveyard because the hook lists still point at the component until compact.
    auto it = std::find_if(obj.components_.begin(), obj.components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it != obj.components_.end()) {
        componentGraveyard_.push_back(std::move(*it));
        obj.components_.erase(it);
    }
    needsCompaction_ = true;
}

void Engine::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the root because unloadScene looks at roots only; keeping a child thus
    // keeps its whole tree.
    Transform* root = object->transform().root();
    root->gameObject().persistent_ = true;
}

void Engine::unloadScene() {
    for (EngineSystem* s : systems_) s->sceneWillUnload();
    // A hook may remove another root of this copy; its memory lasts until compact, and removeNow
    // returns at once for it.
    for (GameObject* root : std::vector<GameObject*>(roots_))
        if (!root->persistent_) removeNow(*root);
}

GameObject* Engine::find(std::string_view path) const {
    // "Canvas/Panel/Button" splits into the root name "Canvas" and the rest "Panel/Button". If
    // several roots share the name, the search goes on until one of them contains the rest.
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name != rootName) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// Services are called in the order they were added; adding one twice has no effect.
void Engine::addSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end())
        systems_.push_back(system);
}

void Engine::removeSystem(EngineSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    // Reads removed_ through the pointer, so the lists must be cleaned before the graveyards are
    // emptied below.
    auto dead = [](Component* c) { return !c || c->removed_; };
    for (auto* list : {&updateList_, &lateList_, &fixedList_, &guiList_})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead),
                        pendingStart_.end());
    // Survivors keep their order. The dead are moved out of objects_ before they are freed, so
    // their destructors run with the list already consistent.
    auto split = std::stable_partition(objects_.begin(), objects_.end(),
                                       [](const auto& o) { return !o->removed_; });
    for (auto it = split; it != objects_.end(); ++it) graveyard_.push_back(std::move(*it));
    objects_.erase(split, objects_.end());
    graveyard_.clear();
    componentGraveyard_.clear();
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return Engine::current().instantiate(original, parent);
}
GameObject* Instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    return Engine::current().instantiate(original, position, rotation, parent);
}
void Destroy(GameObject* object, float delay) { Engine::current().destroy(object, delay); }
void Destroy(Component* component, float delay) { Engine::current().destroy(component, delay); }
void DontDestroyOnLoad(GameObject* object) { Engine::current().dontDestroyOnLoad(object); }

}  // namespace sj
