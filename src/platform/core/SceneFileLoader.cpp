/*
 * Turns a JSON scene or template file into a detached tree of objects. Text is parsed to a
 * DataValue, and a Builder walks it, creating each object, then its own keys, its components and
 * its children. References to objects are queued during the walk and bound once the whole tree
 * exists. Mistakes are collected rather than ending the load at the first one, and a single
 * mistake means the caller's tree is left untouched.
 */
#include "platform/core/SceneFileLoader.h"

#include <fstream>
#include <algorithm>
#include <functional>
#include <typeindex>
#include <sstream>

#include "platform/core/ClassRegistry.h"
#include "platform/core/DataValue.h"
#include "platform/core/Engine.h"
#include "platform/core/ObjectCloner.h"
#include "platform/core/RegularFile.h"

namespace sj {
namespace {

// A reference read from a field but not yet bound. A path starting with '@' names a template;
// otherwise it is a slash-separated path from a root of this file.
struct PendingReference {
    std::string where;  // "<object path>: <class>.<field>"
    std::string path;
    // Returns an error text, or an empty one when the target was accepted.
    std::function<std::string(GameObject*)> bind;
};

class FileReadContext : public ReadContext {
public:
    // Must point at the builder's list before a field is read, as deferObjectReference writes
    // through it.
    std::vector<PendingReference>* pending = nullptr;
    std::string where;
    // The target may stand further down in the file, so the path is only noted here.
    void deferObjectReference(const std::string& path,
                              std::function<std::string(GameObject*)> bind) override {
        pending->push_back({where, path, std::move(bind)});
    }
};

// Builds one document into `out`. After buildAll, `errors` decides whether the result may be used.
class Builder {
public:
    Builder(Engine& engine, std::string label, ObjectTree& out)
        : engine_(engine), label_(std::move(label)), out_(out) {}

    void buildAll(const DataValue& doc) {
        if (!doc.isObject()) return error("", "the file must hold a record with \"objects\"");
        // An unknown key is reported but does not stop the build, so one load can show several
        // mistakes.
        for (const auto& [key, v] : doc.members())
            if (key != "objects") error("", "unknown key '" + key + "'");
        const DataValue* objects = doc.find("objects");
        if (!objects || !objects->isArray()) return error("", "\"objects\" must be a list");
        for (const DataValue& o : objects->items()) buildObject(o, nullptr, "");
        // Must come last: only now can a path reach any object of the file.
        resolveReferences();
    }

    std::vector<std::string> errors;

private:
    void error(const std::string& path, const std::string& what) {
        errors.push_back(label_ + ": " + (path.empty() ? "" : path + ": ") + what);
    }

    // `objects` owns every object, nested ones included, while `roots` merely points at those
    // without a parent.
    GameObject* adoptObject(std::unique_ptr<GameObject> obj, GameObject* parent) {
        GameObject* raw = obj.get();
        out_.objects.push_back(std::move(obj));
        if (parent)
            raw->transform().SetParent(&parent->transform(), false);
        else
            out_.roots.push_back(raw);
        return raw;
    }

    void buildObject(const DataValue& v, GameObject* parent, const std::string& parentPath) {
        if (!v.isObject()) return error(parentPath, "an object must be a record");
        const DataValue* nameV = v.find("name");
        const DataValue* templ = v.find("template");
        // Without its own name an instance takes the template's, so an entry with just "template":
        // "Coin" is called "Coin".
        std::string name = nameV && nameV->isString() ? nameV->asString()
                           : templ && templ->isString() ? templ->asString()
                                                       : "";
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        if (name.empty()) return error(parentPath, "an object needs a \"name\" text");
        // The slash separates the steps of a reference path, so such an object could not be found
        // by findInFile.
        if (name.find('/') != std::string::npos) return error(path, "a name may not hold '/'");

        GameObject* obj = nullptr;
        if (templ) {
            std::string terr;
            GameObject* original =
                templ->isString() ? engine_.templates().get(templ->asString(), terr) : nullptr;
            if (!templ->isString()) terr = "\"template\" must be a text";
            if (!original) return error(path, terr);
            // The instance is a copy, so the keys applied below do not alter the template itself.
            ObjectTree copy = ObjectCloner(engine_).clone(*original);
            GameObject* root = copy.roots.front();
            // The copy's inner objects already hang below its root and only need an owner. The
            // root is left for adoptObject, which also gives it a parent or a place among the
            // roots.
            for (auto& o : copy.objects) {
                if (o.get() == root) continue;
                out_.objects.push_back(std::move(o));
            }
            // The entries moved out above are now null, so only the root can match.
            auto it = std::find_if(copy.objects.begin(), copy.objects.end(),
                                   [&](auto& o) { return o.get() == root; });
            obj = adoptObject(std::move(*it), parent);
            obj->name = name;
        } else {
            obj = adoptObject(engine_.makeDetachedObject(name), parent);
        }

        for (const auto& [key, value] : v.members()) {
            if (key == "name" || key == "template" || key == "components" || key == "children")
                continue;
            readObjectKey(*obj, path, key, value);
        }
        if (const DataValue* comps = v.find("components")) {
            if (!comps->isArray()) {
                error(path, "\"components\" must be a list");
            } else {
                // Holds the classes named in this entry only, not those a template brought along,
                // so overriding a template's component is no duplicate.
                std::vector<std::type_index> listed;
                for (const DataValue& c : comps->items()) buildComponent(*obj, path, c, listed);
            }
        }
        if (const DataValue* children = v.find("children")) {
            if (!children->isArray()) return error(path, "\"children\" must be a list");
            // These objects are added beside any children the template copy already has, even
            // where the names are equal.
            for (const DataValue& c : children->items()) buildObject(c, obj, path);
        }
    }

    // Reads a key of the object itself. Transform values and the active flag go through a local
    // first, so a value that fails to read is never applied.
    void readObjectKey(GameObject& obj, const std::string& path, const std::string& key,
                       const DataValue& value) {
        FileReadContext ctx;
        ctx.pending = &pending_;
        ctx.where = path;
        bool ok = true;
        if (key == "tag") {
            ok = FieldCodec<std::string>::read(value, obj.tag, ctx);
        } else if (key == "layer") {
            ok = FieldCodec<int>::read(value, obj.layer, ctx);
        } else if (key == "active") {
            bool active = true;
            ok = FieldCodec<bool>::read(value, active, ctx);
            if (ok) obj.SetActive(active);
        } else if (key == "position") {
            Vector3 p;
            ok = FieldCodec<Vector3>::read(value, p, ctx);
            if (ok) obj.transform().setLocalPosition(p);
        } else if (key == "rotation") {
            Quaternion q;
            ok = FieldCodec<Quaternion>::read(value, q, ctx);
            if (ok) obj.transform().setLocalRotation(q);
        } else if (key == "scale") {
            Vector3 s;
            ok = FieldCodec<Vector3>::read(value, s, ctx);
            if (ok) obj.transform().setLocalScale(s);
        } else {
            return error(path, "unknown key '" + key + "'");
        }
        if (!ok) error(path, "'" + key + "': " + ctx.error);
    }

    // Finds or creates the component, reads its fields, then runs the class's own check. A bad
    // field is reported and the remaining ones are still read.
    void buildComponent(GameObject& obj, const std::string& path, const DataValue& v,
                        std::vector<std::type_index>& listed) {
        if (!v.isObject()) return error(path, "a component must be a record");
        const DataValue* cls = v.find("class");
        if (!cls || !cls->isString()) return error(path, "a component needs a \"class\" text");
        const ClassDescription* d = ClassRegistry::global().find(cls->asString());
        if (!d) return error(path, "unknown class '" + cls->asString() + "'");
        if (!d->create) return error(path, "class '" + d->name + "' cannot be created");
        // An object has one component of each class. A second entry would read its fields
        // over the first one's, freeing lists whose references are still waiting to be bound.
        if (std::find(listed.begin(), listed.end(), d->type) != listed.end())
            return error(path, "class '" + d->name + "' is listed twice; an object has one component of each class");
        listed.push_back(d->type);
        // A template instance may already carry this class: its fields are overridden.
        Component* c = nullptr;
        // Compares the exact runtime type, so a component of a derived class does not count as
        // this one.
        for (const auto& existing : obj.components())
            if (std::type_index(typeid(*existing)) == d->type) c = existing.get();
        if (!c) c = obj.addComponent(d->create());
        for (const auto& [key, value] : v.members()) {
            if (key == "class") continue;
            // A fresh context for each field keeps its error text and its location apart from
            // those of the others.
            FileReadContext ctx;
            ctx.pending = &pending_;
            ctx.where = path + ": " + d->name + "." + key;
            // Handled apart from the described fields, since it has to go through SetEnabled.
            if (key == "enabled") {
                bool on = true;
                if (FieldCodec<bool>::read(value, on, ctx))
                    c->SetEnabled(on);
                else
                    error(path, d->name + ".enabled: " + ctx.error);
                continue;
            }
            const FieldEntry<Component>* f = d->fields.find(key);
            if (!f) {
                error(path, d->name + ": unknown field '" + key + "'");
                continue;
            }
            if (!f->read(value, *c, ctx)) error(path, d->name + "." + key + ": " + ctx.error);
        }
        // Runs after all fields are read but before this file's deferred references are bound, so
        // a check cannot rely on those.
        if (d->check) {
            std::string wrong = d->check(*c);
            if (!wrong.empty()) error(path, d->name + ": " + wrong);
        }
    }

    // For "Level/Door/Handle" the root name is "Level", and Find gets "Door/Handle". If several
    // roots share the name, the search moves on until one of them contains the rest.
    GameObject* findInFile(const std::string& path) const {
        size_t slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        for (GameObject* r : out_.roots) {
            if (r->name != rootName) continue;
            if (slash == std::string::npos) return r;
            if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }

    // A '@' path binds to the template object itself, not to a copy; "@Coin" looks up "Coin". Each
    // failure is reported with the field it came from, and the others are still tried.
    void resolveReferences() {
        for (auto& p : pending_) {
            GameObject* target = nullptr;
            std::string terr;
            if (!p.path.empty() && p.path[0] == '@')
                target = engine_.templates().get(p.path.substr(1), terr);
            else
                target = findInFile(p.path);
            if (!target) {
                errors.push_back(label_ + ": " + p.where + ": " +
                                 (terr.empty() ? "no object at path '" + p.path + "'" : terr));
                continue;
            }
            std::string berr = p.bind(target);
            if (!berr.empty()) errors.push_back(label_ + ": " + p.where + ": '" + p.path + "': " + berr);
        }
    }

    Engine& engine_;
    std::string label_;
    ObjectTree& out_;
    // The waiting binders write into fields of components already built, so those fields must stay
    // in place until resolveReferences has run.
    std::vector<PendingReference> pending_;
};

}  // namespace

std::vector<std::string> SceneFileLoader::loadFile(const std::filesystem::path& file,
                                                   ObjectTree& out) {
    std::string text, error;
    // The error already begins with the file name, so no label is added.
    if (!RegularFile::read(file, RegularFile::kContentLimit, text, error)) return {error};
    return loadText(text, file.string(), out);
}

std::vector<std::string> SceneFileLoader::loadText(const std::string& text,
                                                   const std::string& label, ObjectTree& out) {
    std::string jsonError;
    DataValue doc = DataValue::parseJson(text, jsonError);
    if (!jsonError.empty()) return {label + ": malformed JSON: " + jsonError};
    return loadValue(doc, label, out);
}

std::vector<std::string> SceneFileLoader::loadValue(const DataValue& doc, const std::string& label,
                                                    ObjectTree& out) {
    // Building into a local tree makes the load all or nothing: `out` is replaced only when there
    // are no errors.
    ObjectTree built;
    Builder b(engine_, label, built);
    b.buildAll(doc);
    if (!b.errors.empty()) return b.errors;  // `built` and everything in it is dropped
    // The objects sit on the heap, so the raw pointers in `roots` stay valid through the move.
    out = std::move(built);
    return {};
}

}  // namespace sj
