#pragma once
// Draws the renderer on this object above the others of its sorting layer (order 1000),
// set when the object is created and again every time the script is switched on.
#include "platform/core/ClassRegistry.h"

namespace sj {

class MeshSortingOrder : public Component {
public:
    static void Describe(ClassBuilder<MeshSortingOrder>& c);

    static constexpr int kOnTopOrder = 1000;

    void Awake() override;
    void OnEnable() override;

private:
    void raise();
};

}  // namespace sj
