/*
 * Turns a world point into a canvas position: the camera projects it, its depth decides whether
 * the bar shows, and the canvas scale converts the pixels.
 */
#include "creature/EnemyHealthBar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/media/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sj {

void EnemyHealthBar::Describe(ClassBuilder<EnemyHealthBar>& c) {
    c.field("target", &EnemyHealthBar::target).field("height", &EnemyHealthBar::height);
}

void EnemyHealthBar::LateUpdate() {
    auto* rect = GetComponent<RectTransform>();
    Camera* cam = Camera::main();
    if (!rect || !cam || !target) return;
    const Vector3 screen = cam->WorldToScreenPoint(target->position() + Vector3{0, height, 0});
    const bool inFront = screen.z > cam->nearClipPlane;
    // Scaling to zero keeps the object active, so LateUpdate goes on running and can show the bar
    // again.
    transform().setLocalScale(inFront ? Vector3::one() : Vector3::zero());
    if (!inFront) return;
    // Screen pixels to the canvas's reference units.
    float scale = 1;
    if (auto* canvas = GetComponentInParent<Canvas>()) {
        const Vector2 size{static_cast<float>(Camera::screenWidth()), static_cast<float>(Camera::screenHeight())};
        scale = canvas->scaleFactorFor(size);
    }
    // At a scale of 1.5, pixel 960 becomes 640 units.
    rect->setAnchoredPosition({screen.x / scale, screen.y / scale});
}

}  // namespace sj
