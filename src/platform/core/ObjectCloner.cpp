/*
 * Copies an object and its subtree into detached objects in two passes. First copyObjects walks
 * down the tree, creates the objects and components and records which copy belongs to which
 * original. Then clone copies the described fields, using those records to redirect references.
 * The returned tree owns the copies.
 */
#include "platform/core/ObjectCloner.h"

#include <map>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Log.h"

namespace sj {
namespace {

class TreeMap : public CloneContext {
public:
    std::map<const GameObject*, GameObject*> objects;
    std::map<const Component*, Component*> components;
    // A miss returns the argument itself, so the result is null only if null was passed in.
    GameObject* remap(GameObject* original) const override {
        auto it = objects.find(original);
        return it == objects.end() ? original : it->second;
    }
    Component* remap(Component* original) const override {
        auto it = components.find(original);
        return it == components.end() ? original : it->second;
    }
};

void copyObjects(Engine& engine, const GameObject& src, GameObject* parent, ObjectTree& out,
                 TreeMap& map) {
    auto copy = engine.makeDetachedObject(src.name);
    GameObject* dst = copy.get();
    out.objects.push_back(std::move(copy));
    dst->tag = src.tag;
    dst->layer = src.layer;
    dst->SetActive(src.activeSelf());
    if (parent) dst->transform().SetParent(&parent->transform(), false);
    // The local values are set after the parent, so they end up equal to the original's whatever
    // SetParent did to them.
    dst->transform().setLocalPosition(src.transform().localPosition());
    dst->transform().setLocalRotation(src.transform().localRotation());
    dst->transform().setLocalScale(src.transform().localScale());
    map.objects[&src] = dst;
    for (const auto& c : src.components()) {
        const ClassDescription* d = ClassRegistry::global().find(typeid(*c));
        if (!d || !d->create) {
            Log::Error("cannot copy a component of an undescribed class on " + src.path());
            continue;
        }
        Component* nc = dst->addComponent(d->create());
        nc->SetEnabled(c->enabled());
        // Only components that were really created are recorded, which lets the second pass use
        // their descriptions without a null check.
        map.components[c.get()] = nc;
    }
    for (Transform* child : src.transform().children())
        copyObjects(engine, child->gameObject(), dst, out, map);
}

}  // namespace

ObjectTree ObjectCloner::clone(const GameObject& original) {
    ObjectTree out;
    TreeMap map;
    copyObjects(engine_, original, nullptr, out, map);
    // The first object is the copy of the original, because copyObjects stores each object before
    // it goes on to the children.
    out.roots.push_back(out.objects.front().get());
    // Fields are copied once every copy exists, so inner references find their copies.
    for (const auto& [src, dst] : map.components) {
        const ClassDescription* d = ClassRegistry::global().find(typeid(*src));
        for (const auto& f : d->fields.entries()) f.copy(*src, *dst, map);
    }
    return out;
}

}  // namespace sj
