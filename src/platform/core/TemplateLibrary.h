#pragma once
// Templates: object trees described by files under the content folder's templates/,
// loaded on first use and kept for the whole run. Scripts copy them into the scene.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sj {

class Engine;
class GameObject;
struct ObjectTree;

class TemplateLibrary {
public:
    explicit TemplateLibrary(Engine& engine);
    ~TemplateLibrary();

    void setDirectory(std::filesystem::path dir) { dir_ = std::move(dir); }
    const std::filesystem::path& directory() const { return dir_; }
    // A template built in code (tests): takes the tree's single root.
    void add(std::string name, ObjectTree tree);
    // The root of the named template, loading it when needed; null with `error` set when
    // the template is missing or its file is bad.
    GameObject* get(std::string_view name, std::string& error);
    void clear();

private:
    Engine& engine_;
    std::filesystem::path dir_;
    std::map<std::string, std::unique_ptr<ObjectTree>, std::less<>> loaded_;
    std::vector<std::string> loading_;  // guards against templates that contain themselves
};

}  // namespace sj
