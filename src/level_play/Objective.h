#pragma once
// One objective of a level: its kind and its targets. A Kill objective needs as many kills
// as it has associated objects.
#include <vector>

#include "level_play/AssociatedObject.h"
#include "level_play/ObjectiveTypes.h"

namespace sj {

struct Objective {
    ObjectiveTypes type = ObjectiveTypes::Secure;
    std::vector<AssociatedObject> AsociatedObjects;

    static void DescribeFields(FieldList<Objective>& f) {
        f.field("type", &Objective::type).field("AsociatedObjects", &Objective::AsociatedObjects);
    }
};

}  // namespace sj
