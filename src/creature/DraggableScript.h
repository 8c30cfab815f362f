#pragma once
// Lets the player drag the object with a finger or the mouse: a press on its collider picks
// it up, and while the press lasts the object follows the pointer at the depth it was
// picked up at, keeping the offset between it and the pointer, so it neither jumps to the
// pointer nor changes its distance from the camera.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace sj {

class DraggableScript : public Component {
public:
    static void Describe(ClassBuilder<DraggableScript>& c);

    Vector3 screenPoint;  // the object's screen position at pick-up; z is its depth
    Vector3 offset;       // object minus the pointer's world point at that depth

    // Whether any object is being dragged (the orbit camera then holds still).
    static bool dragging() { return dragCount_ > 0; }
    bool isDragged() const { return dragged_; }

    void Update() override;
    void OnDisable() override;

private:
    void startDrag(const Vector2& pointer);
    void dragTo(const Vector2& pointer);
    void drop();

    bool dragged_ = false;
    static inline int dragCount_ = 0;
};

}  // namespace sj
