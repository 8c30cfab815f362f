/*
 * Keeps each description reachable by name and by type, and answers null for an unknown key.
 */
#include "platform/core/ClassRegistry.h"

namespace sj {

ClassRegistry& ClassRegistry::global() {
    // Built on the first call, so it exists whenever a registering function asks for it.
    static ClassRegistry registry;
    return registry;
}

const ClassDescription* ClassRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassDescription* ClassRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const ClassDescription& ClassRegistry::insert(std::unique_ptr<ClassDescription> d) {
    const ClassDescription* p = d.get();
    // Written while d still owns the description, since the move below empties d. The raw pointer
    // stays good because only the unique_ptr moves, not the object.
    byType_[d->type] = p;
    byName_[d->name] = std::move(d);
    return *p;
}

}  // namespace sj
