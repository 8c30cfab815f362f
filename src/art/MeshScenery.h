#pragma once
// The static scenery of the levels, in metres, standing on y = 0 unless told:
//   "beach"       100 x 100 m of sand: flat shore around z = -4, rising dunes inland
//                 (z < -25) and sloping under the sea for z > 0
//   "water"       a 200 x 200 m grid that the water shader moves in waves, at y = 0
//   "grass"       an irregular patch of lawn (about 12 m across) with tufts that sway
//   "palm"        a leaning palm tree about 7 m high with drooping fronds and coconuts
//   "rock"        a faceted boulder about 1.6 m across
//   "hut"         a beach hut, 3 x 3 m, with a thatched roof
//   "city_block"  four buildings on a 20 x 20 m block, windows on every face
//   "boat"        a rowing boat 4.5 m long, facing +z, floating at y = 0
//   "coin"        a gold coin 0.6 m across, standing upright, facing +z
//   "cube", "quad", "sphere"  unit primitives (the quad faces -z, as sprites do)
namespace sj {

class Mesh;

void buildBeach(Mesh& mesh);
void buildWater(Mesh& mesh);
void buildGrass(Mesh& mesh);
void buildPalm(Mesh& mesh);
void buildRock(Mesh& mesh);
void buildHut(Mesh& mesh);
void buildCityBlock(Mesh& mesh);
void buildBoat(Mesh& mesh);
void buildCoin(Mesh& mesh);
void buildCube(Mesh& mesh);
void buildQuad(Mesh& mesh);
void buildSphere(Mesh& mesh);

// Height of the "beach" ground at a point of its own space (the same function the mesh is
// made from), for placing things on it.
float beachHeight(float x, float z);

}  // namespace sj
