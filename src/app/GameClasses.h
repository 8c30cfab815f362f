#pragma once
// Makes every component class of the engine and the game known to scene files,
// timed calls and scripts.
namespace sj {
void registerGameClasses();
}
