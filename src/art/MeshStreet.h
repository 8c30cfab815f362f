#pragma once
// The city block street and the islands of the kill-target levels, in metres:
//   "street"  a road segment 10 m wide and 30 m long along z, standing on y = 0: two
//             lanes of asphalt with a dashed centre line and a kerb with pavement on
//             each side (the pavement reaches 1.5 m beyond the road)
//   "car"     a small car 4 m long facing +z, on its four wheels at y = 0; its body
//             takes the tint of its material
//   "island"  a round island of radius 1 m (scale it to size): a flat top at y = 0.05
//             out to 0.9, then a sandy shore sloping under the sea to y = -1 at 1.1
// All three map into the "street" picture, painted here: asphalt, road paint, kerb
// stone, car paint, glass and tyres in its columns, and sand and grass for the islands.
namespace sj {

class Mesh;
class Texture2D;

void buildStreet(Mesh& mesh);
void buildCar(Mesh& mesh);
void buildIsland(Mesh& mesh);

void paintStreetTexture(Texture2D& texture);

}  // namespace sj
