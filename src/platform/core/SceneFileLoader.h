#pragma once
// Reads scene and template files: objects with name, tag, layer, active flag, transform,
// components (by described class, with field values) and children; references between
// objects by path; template instances. A bad file is rejected whole: every unknown class,
// field or key, wrong type, dangling reference or JSON error is reported as
// "<file>: <object path>: <what is wrong>", and nothing of the file is kept.
//
//   { "objects": [
//       { "name": "Canvas", "children": [ { "name": "Bar", "active": false,
//           "components": [ { "class": "Image", "fillAmount": 0.5 } ] } ] },
//       { "name": "Loader", "components": [ { "class": "Async_Loading",
//           "loadingSlider": "Canvas/Bar" } ] },
//       { "template": "Human", "name": "Walker", "position": [1, 0, 2] } ] }
#include <filesystem>
#include <string>
#include <vector>

namespace sj {

class DataValue;
class Engine;
struct ObjectTree;

class SceneFileLoader {
public:
    explicit SceneFileLoader(Engine& engine) : engine_(engine) {}

    // Returns the errors; on success `out` holds the built objects, detached.
    std::vector<std::string> loadFile(const std::filesystem::path& file, ObjectTree& out);
    std::vector<std::string> loadText(const std::string& text, const std::string& label,
                                      ObjectTree& out);
    std::vector<std::string> loadValue(const DataValue& doc, const std::string& label,
                                       ObjectTree& out);

private:
    Engine& engine_;
};

}  // namespace sj
