#pragma once
// Counts the victims that die in front of the player: every health holder of the scene
// seen alive and later seen dead is one kill. Victims removed alive are not kills.
#include <set>
#include <vector>

#include "platform/core/Ref.h"

namespace sj {

class HealthManager;
class SceneEyes;

class KillCounter {
public:
    void observe(const SceneEyes& eyes);
    int kills() const { return kills_; }

private:
    std::vector<Ref<HealthManager>> alive_;  // in the order first seen
    std::set<const HealthManager*> tracked_;
    int kills_ = 0;
};

}  // namespace sj
