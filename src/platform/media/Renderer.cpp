/*
 * Holds a renderer's material list and makes private copies on demand. The setters and shared
 * getter pass materials through as they are; material() and materials() first replace entries this
 * renderer does not own with copies stamped with its id.
 */
#include "platform/media/Renderer.h"

#include "platform/media/MediaWorld.h"

namespace sj {
namespace {
std::uint64_t nextRendererId() {
    static std::uint64_t next = 0;
    // Counting starts at 1, because owner 0 marks a shared material.
    return ++next;
}
}  // namespace

Renderer::Renderer() : id_(nextRendererId()) {}

void Renderer::OnEnable() { MediaWorld::enlist(this); }
void Renderer::OnDisable() { MediaWorld::delist(this); }

std::shared_ptr<Material> Renderer::ownCopy(const std::shared_ptr<Material>& m) {
    // Null stays null, and an owned copy is returned as it is, so repeated calls keep earlier
    // changes.
    if (!m || m->instanceOwner_ == id_) return m;
    auto copy = std::make_shared<Material>(*m);
    copy->name = m->name + " (Instance)";
    copy->instanceOwner_ = id_;
    return copy;
}

std::shared_ptr<Material> Renderer::material() {
    if (materials_.empty()) {
        auto m = std::make_shared<Material>("Default");
        m->shader = defaultShader();
        // Owned from the start, so the ownCopy call below returns it without copying or renaming
        // it.
        m->instanceOwner_ = id_;
        materials_.push_back(std::move(m));
    }
    materials_.front() = ownCopy(materials_.front());
    return materials_.front();
}

void Renderer::setMaterial(std::shared_ptr<Material> m) { setSharedMaterial(std::move(m)); }

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (auto& m : materials_) m = ownCopy(m);
    return materials_;
}

void Renderer::setMaterials(std::vector<std::shared_ptr<Material>> list) { materials_ = std::move(list); }

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty())
        materials_.push_back(std::move(m));
    else
        materials_.front() = std::move(m);
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials_ = std::move(list);
}

}  // namespace sj
