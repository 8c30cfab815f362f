#pragma once
// One target or prop of an objective, laid out in the scene. For the first objective of a
// level AObject is the template copied at SpawnPoint when the objectives start; for every
// objective it is the object switched on when the objective becomes current.
#include "platform/core/FieldList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace sj {

struct AssociatedObject {
    bool DisableOnNext = false;
    Ref<GameObject> AObject;
    Ref<Transform> SpawnPoint;

    static void DescribeFields(FieldList<AssociatedObject>& f) {
        f.field("DisableOnNext", &AssociatedObject::DisableOnNext)
            .field("AObject", &AssociatedObject::AObject)
            .field("SpawnPoint", &AssociatedObject::SpawnPoint);
    }
};

}  // namespace sj
