#pragma once
// Makes the navigation component classes known to scene files and scripts.
namespace sj {
void registerNavClasses();
}
