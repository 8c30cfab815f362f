/*
 * Hands out the root objects of named templates, reading each file on first request and keeping
 * the built tree in loaded_. get() looks there first, then checks the name, then loads through
 * SceneFileLoader, with loading_ listing the names in progress. Only good trees are stored, so a
 * failed template is tried again on the next request.
 */
#include "platform/core/TemplateLibrary.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneFileLoader.h"

namespace sj {

TemplateLibrary::TemplateLibrary(Engine& engine) : engine_(engine) {}
TemplateLibrary::~TemplateLibrary() = default;

// Replaces a tree already kept under this name. get() returns the front root without checking, so
// the tree must have one.
void TemplateLibrary::add(std::string name, ObjectTree tree) {
    loaded_[std::move(name)] = std::make_unique<ObjectTree>(std::move(tree));
}

GameObject* TemplateLibrary::get(std::string_view name, std::string& error) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second->roots.front();
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos) {
        error = "bad template name '" + std::string(name) + "'";
        return nullptr;
    }
    // If loading A asks for B and B asks for A again, loading_ holds A and B, and the third
    // request ends here instead of recursing forever.
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
        error = "template '" + std::string(name) + "' contains itself";
        return nullptr;
    }
    if (dir_.empty()) {
        error = "no template '" + std::string(name) + "'";
        return nullptr;
    }
    loading_.emplace_back(name);
    auto tree = std::make_unique<ObjectTree>();
    std::filesystem::path file = dir_ / (std::string(name) + ".json");
    std::vector<std::string> errors;
    std::error_code ec;  // a name too long for a path is just no template
    if (!std::filesystem::exists(file, ec))
        errors.push_back("no template '" + std::string(name) + "' (" + file.string() + ")");
    else
        errors = SceneFileLoader(engine_).loadFile(file, *tree);
    // Popped before the errors are looked at, so a failed load does not leave its name behind and
    // later count as containing itself.
    loading_.pop_back();
    if (errors.empty() && tree->roots.size() != 1)
        errors.push_back(file.string() + ": a template must hold exactly one root object");
    if (!errors.empty()) {
        error.clear();
        for (const auto& e : errors) error += (error.empty() ? "" : "\n") + e;
        return nullptr;
    }
    // The pointer is taken before the tree is moved into the map, which from then on owns it.
    GameObject* root = tree->roots.front();
    loaded_.emplace(std::string(name), std::move(tree));
    return root;
}

void TemplateLibrary::clear() { loaded_.clear(); }

}  // namespace sj
