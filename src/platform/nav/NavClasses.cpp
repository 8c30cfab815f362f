/*
 * Adds the navigation surface, source, obstacle and agent components to the one global
 * ClassRegistry, each under a string equal to its C++ class name.
 */
#include "platform/nav/NavClasses.h"

#include "platform/core/ClassRegistry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"

namespace sj {

void registerNavClasses() {
    auto& r = ClassRegistry::global();
    r.add<NavMeshSurface>("NavMeshSurface");
    r.add<NavMeshSource>("NavMeshSource");
    r.add<NavMeshObstacle>("NavMeshObstacle");
    r.add<NavMeshAgent>("NavMeshAgent");
}

}  // namespace sj
