#pragma once
// Makes the media component classes known to scene files and scripts.
namespace sj {
void registerMediaClasses();
}
