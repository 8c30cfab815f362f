#pragma once
// Four-legged animals on one rig: body, neck, head with a jaw, a two-part tail and legs
// of two parts each, rigged for the animals' clips ("Idle", "Walk", "Run", "Eating",
// "Attack Paw", "Death"; see MeshRig.h). The big cat (recipe "bigcat": a tiger or lion by
// its skin) is low and long-tailed; the deer (recipe "deer") tall, long-necked and
// short-tailed with antlers. Both face +z and stand on y = 0.
#include <string>

namespace sj {

class Mesh;

namespace quadruped {
enum Part { Body, Neck, Head, Jaw, Tail1, Tail2, FLU, FLL, FRU, FRL, BLU, BLL, BRU, BRL, PartCount };
}

// The proportions of one animal (half sizes of the body; lengths in units).
struct QuadrupedShape {
    float bodyLength, bodyWidth, bodyHeight;  // half sizes
    float legLength;                          // hip to ground
    float legRadius;
    float neckLength, neckPitch;              // degrees up from forward
    float headLength, headRadius;
    float tailLength, tailRadius;
    bool antlers, mane;
};

// Builds and rigs an animal of that shape under the recipe name.
void buildQuadruped(Mesh& mesh, const QuadrupedShape& shape, const std::string& recipe);

void buildBigCat(Mesh& mesh);
void buildDeer(Mesh& mesh);

}  // namespace sj
