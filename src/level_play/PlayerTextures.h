#pragma once
// The skin slot of one player animal: the renderer of its model, which of its materials
// carries the skin, and the skin pictures by skin index.
#include <memory>
#include <vector>

#include "platform/core/FieldList.h"
#include "platform/media/Renderer.h"
#include "platform/media/Texture2D.h"

namespace sj {

struct PlayerTextures {
    Ref<Renderer> Rend;
    int matIndx = 0;
    std::vector<std::shared_ptr<Texture2D>> list;

    static void DescribeFields(FieldList<PlayerTextures>& f) {
        f.field("Rend", &PlayerTextures::Rend)
            .field("matIndx", &PlayerTextures::matIndx)
            .field("list", &PlayerTextures::list);
    }
};

}  // namespace sj
