#pragma once
// The mesh that the MeshRenderer on the same object draws.
#include <memory>

#include "platform/core/ClassRegistry.h"
#include "platform/media/Mesh.h"

namespace sj {

class MeshFilter : public Component {
public:
    static void Describe(ClassBuilder<MeshFilter>& c) { c.field("mesh", &MeshFilter::mesh); }

    std::shared_ptr<Mesh> mesh;
};

}  // namespace sj
