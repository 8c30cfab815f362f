#pragma once
// Makes the UI component classes known to scene files and scripts.
namespace sj {
void registerUiClasses();
}
