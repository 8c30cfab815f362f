/*
 * Applies the fixed sorting order through one helper on creation and on enabling; without a
 * Renderer nothing happens.
 */
#include "effects/MeshSortingOrder.h"

#include "platform/media/Renderer.h"

namespace sj {

void MeshSortingOrder::Describe(ClassBuilder<MeshSortingOrder>&) {}

void MeshSortingOrder::Awake() { raise(); }

void MeshSortingOrder::OnEnable() { raise(); }

void MeshSortingOrder::raise() {
    if (Renderer* r = GetComponent<Renderer>()) r->sortingOrder = kOnTopOrder;
}

}  // namespace sj
