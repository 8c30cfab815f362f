/*
 * Reads and swaps the main texture on one chosen material of a model's renderer, with each method
 * checking its links and index bounds before use.
 */
#include "front_end/AnimalTextures.h"

namespace sj {

void AnimalTextures::wear(const std::shared_ptr<Texture2D>& texture) const {
    if (!Rend || !texture) return;
    auto materials = Rend->materials();
    // The index is checked for below zero first, so the cast to size_t below cannot wrap.
    if (matIndx < 0 || matIndx >= static_cast<int>(materials.size())) return;
    materials[static_cast<size_t>(matIndx)]->mainTexture = texture;
}

std::shared_ptr<Texture2D> AnimalTextures::skin(int index) const {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)];
}

std::shared_ptr<Texture2D> AnimalTextures::worn() const {
    if (!Rend) return nullptr;
    auto materials = Rend->materials();
    if (matIndx < 0 || matIndx >= static_cast<int>(materials.size())) return nullptr;
    return materials[static_cast<size_t>(matIndx)]->mainTexture;
}

}  // namespace sj
