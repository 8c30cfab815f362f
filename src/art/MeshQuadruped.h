#pragma once
// Four-legged animals on one rig: body, neck, head with a jaw, a two-part tail and legs
// of two parts each, rigged for the animals' clips ("Idle", "Walk", "Run", "Eating",
// "Attack Paw", "Death"; see MeshRig.h). The big cat (recipe "bigcat": a tiger or lion by
// its skin) is low and long-tailed; the deer (recipe "deer") tall, long-necked and
// short-tailed with antlers. Both face +z and stand on y = 0.
namespace sj {

class Mesh;

namespace quadruped {
enum Part { Body, Neck, Head, Jaw, Tail1, Tail2, FLU, FLL, FRU, FRL, BLU, BLL, BRU, BRL, PartCount };
}

void buildBigCat(Mesh& mesh);
void buildDeer(Mesh& mesh);

}  // namespace sj
