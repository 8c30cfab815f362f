#pragma once
// Shared content that scene objects point at by name: sounds, pictures, materials, meshes,
// sprites. Scene files write the name ("sounds/bite", "textures/croc_green"); the current
// AssetLibrary turns it into the one shared asset, and copies of an object share it too.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/core/FieldCodec.h"

namespace sj {

class Asset {
public:
    explicit Asset(std::string assetName = {}) : name(std::move(assetName)) {}
    virtual ~Asset() = default;

    std::string name;

protected:
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;
};

namespace detail {
// The asset of that type and name in the current library; null with `error` set if none.
std::shared_ptr<Asset> findAsset(std::type_index type, const char* kindName, const std::string& name,
                                 std::string& error);
}  // namespace detail

// An asset field reads a name text (or null for none) and is shared with copies.
template <class T>
    requires std::is_base_of_v<Asset, T>
struct FieldCodec<std::shared_ptr<T>> {
    static constexpr const char* typeName = T::kKindName;
    static bool read(const DataValue& v, std::shared_ptr<T>& out, ReadContext& ctx) {
        out = nullptr;
        if (v.isNull()) return true;
        if (!v.isString())
            return ctx.fail(std::string("expected an asset name or null, found ") + v.kindName());
        std::string error;
        out = std::dynamic_pointer_cast<T>(detail::findAsset(typeid(T), T::kKindName, v.asString(), error));
        if (!out) return ctx.fail(error);
        return true;
    }
    static void copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, const CloneContext&) { d = s; }
};

}  // namespace sj
