#pragma once
// Makes the input component classes (the on-screen sticks) known to scene files and scripts.
namespace sj {
void registerInputClasses();
}
