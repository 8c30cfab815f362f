#pragma once
// The skin slot of one animal on the player-selection stage: the renderer of its model,
// which of its materials carries the skin, and the skin pictures by skin index. The
// gameplay scene keeps the same record for the animal it spawns, so the lists must match.
#include <memory>
#include <vector>

#include "platform/core/FieldList.h"
#include "platform/media/Renderer.h"
#include "platform/media/Texture2D.h"

namespace sj {

struct AnimalTextures {
    Ref<Renderer> Rend;
    int matIndx = 0;
    std::vector<std::shared_ptr<Texture2D>> list;

    static void DescribeFields(FieldList<AnimalTextures>& f) {
        f.field("Rend", &AnimalTextures::Rend)
            .field("matIndx", &AnimalTextures::matIndx)
            .field("list", &AnimalTextures::list);
    }

    // Puts `texture` on the skin material; a missing renderer, material or texture is
    // skipped.
    void wear(const std::shared_ptr<Texture2D>& texture) const;
    // Skin `index` of the list, or none when out of range.
    std::shared_ptr<Texture2D> skin(int index) const;
    // The picture the skin material wears now, or none.
    std::shared_ptr<Texture2D> worn() const;
};

}  // namespace sj
