/*
 * Builds one description per name and hands out pointers to it. add lets T::Describe fill a fresh
 * description and then stores it; lookups by name or type return that same object, which byName_
 * owns and byType_ only points to. No entry is ever removed, so these pointers last as long as the
 * registry.
 */
#pragma once
// Every component class that scene files, timed calls and scripts can name. A class joins
// with `registry.add<T>("Name")`, which calls `static void T::Describe(ClassBuilder<T>&)`.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/ClassDescription.h"

namespace sj {

class ClassRegistry {
public:
    static ClassRegistry& global();

    template <class T>
    const ClassDescription& add(std::string name) {
        // A name already taken keeps its first description, even when T is another class;
        // T::Describe is not run again.
        if (const ClassDescription* known = find(name)) return *known;
        auto d = std::make_unique<ClassDescription>();
        d->name = std::move(name);
        d->type = typeid(T);
        // An abstract class, or one that needs constructor arguments, is still described, but its
        // create stays empty and must be tested before use.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            d->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        ClassBuilder<T> builder(*d);
        T::Describe(builder);
        return insert(std::move(d));
    }

    const ClassDescription* find(std::string_view name) const;
    const ClassDescription* find(std::type_index type) const;
    template <class T>
    const ClassDescription* find() const {
        return find(std::type_index(typeid(T)));
    }
    const std::map<std::string, std::unique_ptr<ClassDescription>, std::less<>>& all() const {
        return byName_;
    }

private:
    // Expects a name not yet in byName_: replacing an entry would destroy a description that
    // byType_ may still point to.
    const ClassDescription& insert(std::unique_ptr<ClassDescription> d);
    std::map<std::string, std::unique_ptr<ClassDescription>, std::less<>> byName_;
    // Keyed by the exact class; a type added under two names is found by type as the later one.
    std::map<std::type_index, const ClassDescription*> byType_;
};

}  // namespace sj
