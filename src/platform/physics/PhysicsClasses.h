#pragma once
// Makes the physics component classes known to scene files and scripts.
namespace sj {
void registerPhysicsClasses();
}
