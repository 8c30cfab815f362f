#pragma once
// The twenty levels of the kill-target flow: how many people each asks for, the
// environment it is played in and the objective the briefing shows. The texts are the
// game's own, word for word (levels 2 to 6 really say "person.").
#include <optional>
#include <string_view>

namespace sj {

enum class KillTargetEnvironment { Beach, CityEnvironment, Island_1, Island_2, Island_3 };

struct KillTargetLevel {
    int target;
    KillTargetEnvironment environment;
    std::string_view objective;
};

inline constexpr int kKillTargetLevelCount = 20;

// Level `n` (1 to 20), or nothing for any other number.
std::optional<KillTargetLevel> killTargetLevel(int n);

}  // namespace sj
