#pragma once
// The game's pictures, painted in code: the animals' skins (scales, stripes, spots; at
// least two per animal), the people's clothes, and the ground, plants, buildings, boats,
// coins, water and a sunset sky. Skins keep the columns of MeshAtlas.h.
//
// Recipes: "croc_green", "croc_brown", "croc_albino", "tiger", "lion", "deer_spotted",
// "deer_plain", "human_tourist", "human_lifeguard", "human_local", "human_swimmer",
// "sand", "grass", "rock", "palm", "hut", "city", "boat", "coin", "water", "white", "street",
// "sky_sunset".
#include <string_view>
#include <vector>

namespace sj {

class Texture2D;

// Paints the texture by its recipe at its own size (a blank one gets the recipe's usual
// size); false, leaving it as it was, for an unknown recipe.
bool paintTexture(Texture2D& texture, std::string_view recipe);
const std::vector<std::string_view>& textureRecipes();

}  // namespace sj
