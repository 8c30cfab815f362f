#pragma once
// The shared assets of the game by name. Assets are added in code (procedural meshes,
// synthesised sounds, generated pictures) or listed in a manifest file; scene files name
// them in asset fields. The most recently created library is the current one, the one that
// scene files resolve names against, until it is destroyed.
//
// Manifest (names are free texts; "file" paths are relative to the manifest's folder):
//   { "textures":   { "textures/croc_green": { "file": "textures/croc_green.png" },
//                     "textures/white": { "width": 4, "height": 4, "color": [1, 1, 1] },
//                     "textures/sand": { "recipe": "sand", "width": 256, "height": 256 } },
//     "audioClips": { "sounds/bite": { "length": 0.4, "recipe": "bite" } },
//     "meshes":     { "meshes/croc": { "recipe": "croc" } },
//     "materials":  { "materials/croc": { "shader": "Standard", "color": [1, 1, 1],
//                                         "mainTexture": "textures/croc_green" } },
//     "sprites":    { "sprites/coin": { "texture": "textures/coin", "rect": [0, 0, 64, 64],
//                                       "pivot": [0.5, 0.5], "pixelsPerUnit": 100 } } }
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/media/Asset.h"

namespace sj {

class DataValue;

class AssetLibrary {
public:
    AssetLibrary();
    ~AssetLibrary();
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    static AssetLibrary* current();

    // Adds (or replaces) the asset under its name.
    template <class T>
        requires std::is_base_of_v<Asset, T>
    void add(std::shared_ptr<T> asset) {
        if (!asset) return;
        std::string name = asset->name;
        insert(typeid(T), name, std::move(asset));
    }
    template <class T>
        requires std::is_base_of_v<Asset, T>
    std::shared_ptr<T> find(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(findByType(typeid(T), name));
    }
    template <class T>
        requires std::is_base_of_v<Asset, T>
    std::vector<std::shared_ptr<T>> all() const {
        std::vector<std::shared_ptr<T>> out;
        auto it = byType_.find(typeid(T));
        if (it != byType_.end())
            for (const auto& [name, a] : it->second) out.push_back(std::static_pointer_cast<T>(a));
        return out;
    }
    // Takes the asset of that type and name out (holders keep their copy).
    template <class T>
        requires std::is_base_of_v<Asset, T>
    void remove(std::string_view name) {
        erase(typeid(T), name);
    }
    // The asset added under that name as that exact type, or null.
    std::shared_ptr<Asset> findByType(std::type_index type, std::string_view name) const;
    size_t size() const;

    // Adds every asset of a manifest. Returns the errors, each "<file>: <asset>: <what>";
    // the assets without error are kept.
    std::vector<std::string> loadManifest(const std::filesystem::path& file);
    std::vector<std::string> loadManifestText(const std::string& text, const std::string& label,
                                              const std::filesystem::path& baseDir);

private:
    void insert(std::type_index type, const std::string& name, std::shared_ptr<Asset> asset);
    void erase(std::type_index type, std::string_view name);
    void loadSection(const DataValue& doc, const char* key, const std::string& label,
                     const std::filesystem::path& baseDir, std::vector<std::string>& errors);

    std::map<std::type_index, std::map<std::string, std::shared_ptr<Asset>, std::less<>>> byType_;
    AssetLibrary* previous_ = nullptr;
};

}  // namespace sj
