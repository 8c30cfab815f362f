#pragma once
// A person: hips, chest, head, two-part arms and legs, rigged for walking, running,
// standing, eating, attacking and dying (clip names as in MeshRig.h). 1.75 m tall, facing
// +z, feet on y = 0. The shape is shared by every person; the clothes and skin come from
// the texture. Recipe "human".
namespace sj {

class Mesh;

namespace human {
enum Part { Hips, Chest, Head, ArmUL, ArmLL, ArmUR, ArmLR, LegUL, LegLL, LegUR, LegLR, PartCount };
}

void buildHuman(Mesh& mesh);

}  // namespace sj
