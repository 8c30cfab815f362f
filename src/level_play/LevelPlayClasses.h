#pragma once
// Makes the level-play classes (level controller, HUD, level timer, power-up countdown,
// finish volume) known to scene files and scripts.
namespace sj {
void registerLevelPlayClasses();
}
