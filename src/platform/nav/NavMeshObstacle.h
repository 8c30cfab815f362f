#pragma once
// A box that walkers go around: it is cut out of the baked ground (with the walker's
// radius kept clear around it) wherever it overlaps the ground in height. Baked, so it
// belongs on things that do not move; the game's moving creatures are avoided as agents.
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector3.h"

namespace sj {

class NavGeometry;

class NavMeshObstacle : public Component {
public:
    static void Describe(ClassBuilder<NavMeshObstacle>& c);

    Vector3 center;
    Vector3 size{1, 1, 1};

    void appendTo(NavGeometry& out) const;
};

}  // namespace sj
