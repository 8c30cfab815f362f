#pragma once
// Makes the showcase scenes' classes known to scene files.
namespace sj {
void registerShowcaseClasses();
}
