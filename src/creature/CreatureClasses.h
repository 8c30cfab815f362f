#pragma once
// Makes the crocodile's and its victims' classes known to scene files and scripts.
namespace sj {
void registerCreatureClasses();
}
