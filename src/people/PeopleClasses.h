#pragma once
// Makes the classes of people, their sensing and waypoint volumes, the props they share
// the level with and the crocodile's body trigger known to scene files and scripts.
namespace sj {
void registerPeopleClasses();
}
