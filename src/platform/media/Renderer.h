#pragma once
// Base of everything drawn: the materials it draws with, an enabled flag (Component's) and
// a sorting order (higher draws over lower). As in the common engine, `material()` and
// `materials()` hand out this renderer's own copies of its materials, made on first use,
// so changing them (a skin's main texture) changes this renderer only; the shared
// variants give and take the materials themselves. Copies of the object share the
// copies until they ask for their own.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/media/Material.h"

namespace sj {

class Renderer : public Component {
public:
    Renderer();

    std::shared_ptr<Material> material();
    void setMaterial(std::shared_ptr<Material> m);
    std::vector<std::shared_ptr<Material>> materials();
    void setMaterials(std::vector<std::shared_ptr<Material>> list);

    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> list);

    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The fields every renderer class describes.
    template <class T>
    static void describeRenderer(ClassBuilder<T>& c) {
        c.field("materials", &Renderer::materials_).field("sortingOrder", &Renderer::sortingOrder);
    }
    // The shader of the material made for a renderer that has none when one is asked for.
    virtual const char* defaultShader() const { return "Standard"; }

private:
    std::shared_ptr<Material> ownCopy(const std::shared_ptr<Material>& m);

    std::vector<std::shared_ptr<Material>> materials_;
    std::uint64_t id_;
};

}  // namespace sj
