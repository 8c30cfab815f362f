#pragma once
// The game's own promotions, shipped in content/ads/house_ads.json:
//   { "promotions": [ { "title": "...", "tagline": "...", "picture": "promo_bay.png",
//                       "color": [r, g, b] }, ... ],
//     "placements": [ { "sceneIndex": 1, "position": 0, "promotion": 2 }, ... ],
//     "rewardedSeconds": 5 }
// A scene index without a placement shows promotion (index mod count). Pictures are
// files beside the catalogue, decoded with the media library's limits.
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdProvider.h"
#include "platform/core/Color.h"

namespace sj {

struct HousePromotion {
    std::string title;
    std::string tagline;
    std::string picture;  // the sprite's name in the asset library ("" when not loaded)
    Color color = Color::white();
};

struct HouseAdCatalogue {
    std::vector<HousePromotion> promotions;
    struct Placement {
        AdPlacement placement;
        int promotion = 0;
    };
    std::vector<Placement> placements;
    float rewardedSeconds = 5;

    // Reads the catalogue and its pictures; returns an error text (empty when read).
    // Pictures that cannot be read leave their promotion without one.
    std::string load(const std::filesystem::path& file);
    const HousePromotion* forScene(int sceneIndex) const;

    static std::filesystem::path shippedFile();
};

}  // namespace sj
