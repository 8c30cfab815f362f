#include "art/MeshBoar.h"

#include "art/MeshQuadruped.h"

namespace sj {

void buildBoar(Mesh& mesh) {
    // Low and broad: shorter legs than the big cat, a neck that barely rises, a head
    // almost as long as the neck, and the mane ridge standing in for the bristles.
    const QuadrupedShape s{0.62f, 0.34f, 0.33f, 0.38f, 0.085f, 0.22f, 8.0f, 0.56f, 0.21f, 0.22f, 0.03f, false, true};
    buildQuadruped(mesh, s, "boar");
}

}  // namespace sj
