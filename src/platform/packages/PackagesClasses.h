#pragma once
// Makes the packaged helper components (typewriter, tweens, path movers, camera rig,
// free look, minimap, depth of field) known to scene files and scripts.
namespace sj {
void registerPackagesClasses();
}
