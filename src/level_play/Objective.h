#pragma once
// One objective of a level: its kind and its targets. A Kill objective needs as many kills
// as it has associated objects.
#include <string>
#include <vector>

#include "level_play/AssociatedObject.h"
#include "level_play/ObjectiveTypes.h"

namespace sj {

struct Objective {
    ObjectiveTypes type = ObjectiveTypes::Secure;
    std::vector<AssociatedObject> AsociatedObjects;
    // What the HUD tells the player to do ("Eat 3 sunbathers", "Go to the hut"); when
    // empty the HUD words it from the kind and the targets.
    std::string wording;

    static void DescribeFields(FieldList<Objective>& f) {
        f.field("type", &Objective::type)
            .field("AsociatedObjects", &Objective::AsociatedObjects)
            .field("wording", &Objective::wording);
    }
};

}  // namespace sj
