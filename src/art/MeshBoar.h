#pragma once
// The wild boar, the second animal that fights back: a heavy barrel of a body on short
// legs, a thick neck that carries the head low, a long snout, a bristled ridge along the
// neck and a short tail. It shares the four-legged rig and clips of MeshQuadruped.h and
// faces +z, standing on y = 0 (recipe "boar").
namespace sj {

class Mesh;

void buildBoar(Mesh& mesh);

}  // namespace sj
