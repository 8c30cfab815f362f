#pragma once
// Draws an animated body: its own mesh, posed by the clip animation or state machine on
// the object or one of its parents.
#include <memory>

#include "platform/media/Mesh.h"
#include "platform/media/Renderer.h"

namespace sj {

class SkinnedMeshRenderer : public Renderer {
public:
    static void Describe(ClassBuilder<SkinnedMeshRenderer>& c) {
        describeRenderer(c);
        c.field("sharedMesh", &SkinnedMeshRenderer::sharedMesh);
    }

    std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace sj
