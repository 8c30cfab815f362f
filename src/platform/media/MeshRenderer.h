#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials (one material
// per sub-mesh; a mesh here has one).
#include "platform/media/Renderer.h"

namespace sj {

class MeshRenderer : public Renderer {
public:
    static void Describe(ClassBuilder<MeshRenderer>& c) { describeRenderer(c); }
};

}  // namespace sj
