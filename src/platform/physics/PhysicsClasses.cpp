/*
 * Registers the five physics components in the global class registry. The names are the strings
 * given here, independent of the C++ class names, so a renamed class can keep its registered name.
 */
#include "platform/physics/PhysicsClasses.h"

#include "platform/core/ClassRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace sj {

void registerPhysicsClasses() {
    auto& r = ClassRegistry::global();
    r.add<Rigidbody>("Rigidbody");
    r.add<BoxCollider>("BoxCollider");
    r.add<SphereCollider>("SphereCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<MeshCollider>("MeshCollider");
}

}  // namespace sj
