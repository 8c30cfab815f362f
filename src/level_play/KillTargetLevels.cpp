/*
 * Holds the level table as compile-time data and answers lookups by level number with a copy of
 * the entry.
 */
#include "level_play/KillTargetLevels.h"

#include <array>

namespace sj {
namespace {

using E = KillTargetEnvironment;

// Position is the level number, so inserting a row renumbers those after it. A missing row would
// still compile as target 0, which GameManager_Quarv takes as a win at once.
constexpr std::array<KillTargetLevel, kKillTargetLevelCount> kLevels{{
    {1, E::Beach, "Kill one person."},
    {2, E::Beach, "Kill two person."},
    {3, E::Beach, "Kill three person."},
    {4, E::Beach, "Kill four person."},
    {5, E::Beach, "Kill five person."},
    {5, E::Beach, "Kill five person."},
    {2, E::Beach, "Kill two persons."},
    {7, E::Beach, "Kill seven persons."},
    {7, E::Beach, "Kill seven persons."},
    {10, E::Beach, "Kill ten persons."},
    {2, E::CityEnvironment, "Kill two persons."},
    {2, E::CityEnvironment, "Kill two persons."},
    {3, E::CityEnvironment, "Kill three persons."},
    {4, E::CityEnvironment, "Kill four persons."},
    {5, E::CityEnvironment, "Kill five persons."},
    {2, E::Island_1, "Kill two persons."},
    {2, E::Island_2, "Kill two persons."},
    {3, E::Island_3, "Kill three persons."},
    {4, E::Island_2, "Kill four persons."},
    {5, E::Island_3, "Kill five persons."},
}};

}  // namespace

// Level 16 reads index 15: two people on Island_1. The copied text view stays valid because it
// points at a string literal.
std::optional<KillTargetLevel> killTargetLevel(int n) {
    if (n < 1 || n > kKillTargetLevelCount) return std::nullopt;
    return kLevels[static_cast<size_t>(n - 1)];
}

}  // namespace sj
