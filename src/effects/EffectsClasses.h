#pragma once
// Makes the camera helpers, focus effects and small presentation scripts known to scene
// files, timed calls and bindings.
namespace sj {
void registerEffectsClasses();
}
