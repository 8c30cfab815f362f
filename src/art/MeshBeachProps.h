#pragma once
// Small props of the beach levels, in metres, standing on y = 0, each drawn in one
// colour by its material:
//   "towel"        a beach towel 1.8 x 0.9 m lying flat, long side along z, a rolled end
//   "umbrella"     a parasol 2.4 m high with a 1.2 m canopy of eight panels
//   "finish_flag"  a pole 3 m high with a pennant flying towards +x
//   "confetti"     about sixty paper flakes scattered through a 1.5 m ball, centred on
//                  the origin (shown above a finish when it is reached)
namespace sj {

class Mesh;

void buildTowel(Mesh& mesh);
void buildUmbrella(Mesh& mesh);
void buildFinishFlag(Mesh& mesh);
void buildConfetti(Mesh& mesh);

}  // namespace sj
