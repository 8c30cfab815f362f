#pragma once
// One playable level of a gameplay scene: its objectives in the order they are played, the
// mission statement typed when it starts, and the root of its own scene contents.
#include <string>
#include <vector>

#include "level_play/Objective.h"

namespace sj {

struct Level {
    std::vector<Objective> All;
    std::string MissionStatement;
    Ref<GameObject> Levelobj;

    static void DescribeFields(FieldList<Level>& f) {
        f.field("All", &Level::All)
            .field("MissionStatement", &Level::MissionStatement)
            .field("Levelobj", &Level::Levelobj);
    }
};

}  // namespace sj
