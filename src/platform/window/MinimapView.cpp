/*
 * Works out what the HUD's map shows in a frame and converts world points to UI points.
 * MinimapFrame::find walks the scene from its roots until it meets a minimap whose display has a
 * place on screen, copies that map's settings, then walks the scene again for tagged objects. The
 * second walk needs the panel and view size found by the first, since MinimapView::shows decides
 * from them which markers are kept.
 */
#include "platform/window/MinimapView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/packages/Minimap.h"
#include "platform/ui/UiEventSystem.h"

namespace sj {

// One scale, taken from the width, serves both axes, so the map is not stretched in a wide panel.
// A 120 pixel picture with viewSize 60 has 2 pixels to the metre, and a point 10 m east lands 20
// pixels right of the middle.
Vector2 MinimapView::toMap(const Vector3& world) const {
    const float perMetre = picture.width / std::max(0.01f, viewSize);
    const Vector2 mid = picture.center();
    // North up: +z goes up the screen, and the UI's y is already counted upwards.
    return {mid.x + (world.x - centre.x) * perMetre, mid.y + (world.z - centre.z) * perMetre};
}

bool MinimapView::shows(const Vector3& world) const {
    const float half = 0.5f * viewSize;
    // viewSize measures the width alone and the depth follows the picture's shape: 60 m across a
    // 200 by 100 picture reaches 30 m east and west but 15 m north and south.
    const float halfDepth = half * picture.height / std::max(0.01f, picture.width);
    return std::fabs(world.x - centre.x) <= half && std::fabs(world.z - centre.z) <= halfDepth;
}

float MinimapView::mapAngle(const Vector3& forward) { return std::atan2(forward.z, forward.x); }

Rect MinimapView::pictureIn(const Rect& panel) {
    // A 200 by 100 panel gets a border of 4, leaving a picture of 192 by 92.
    const float border = std::max(2.0f, 0.04f * std::min(panel.width, panel.height));
    return {panel.x + border, panel.y + border, std::max(0.0f, panel.width - 2 * border),
            std::max(0.0f, panel.height - 2 * border)};
}

namespace {

const Minimap* shownMinimap(const Transform& t, const UiEventSystem& ui, Rect& panel) {
    if (!t.gameObject().activeInHierarchy()) return nullptr;
    for (const Minimap* m : t.gameObject().GetComponents<Minimap>()) {
        if (!m->isActiveAndEnabled() || !m->display || !m->display->activeInHierarchy()) continue;
        // The panel is written only for the minimap that is returned, so a failed search leaves
        // the caller's rectangle alone.
        if (std::optional<UiElement> at = ui.place(*m->display); at && at->rect.width > 0 && at->rect.height > 0) {
            panel = at->rect;
            return m;
        }
    }
    for (const Transform* child : t.children())
        if (const Minimap* m = shownMinimap(*child, ui, panel)) return m;
    return nullptr;
}

void collectMarkers(const Transform& t, const MinimapView& view, std::vector<MinimapMarker>& out) {
    const GameObject& obj = t.gameObject();
    if (!obj.activeInHierarchy()) return;
    const bool human = obj.CompareTag("Human");
    if ((human || obj.CompareTag("Animal")) && view.shows(t.position())) {
        out.push_back({human ? MinimapMarker::Kind::Human : MinimapMarker::Kind::Animal, t.position()});
        return;  // a body's own parts are not more people
    }
    for (const Transform* child : t.children()) collectMarkers(*child, view, out);
}

}  // namespace

std::optional<MinimapFrame> MinimapFrame::find(const Engine& engine, const UiEventSystem& ui) {
    const Minimap* map = nullptr;
    MinimapFrame frame;
    for (const GameObject* root : engine.roots())
        if ((map = shownMinimap(root->transform(), ui, frame.panel))) break;
    if (!map) return std::nullopt;
    frame.display = map->display.get();
    frame.centre = map->transform().position();
    frame.viewSize = std::max(1.0f, map->viewSize);
    if (map->player) {
        frame.hasPlayer = true;
        frame.playerForward = map->player->forward();
    }
    const MinimapView view{frame.centre, frame.viewSize, MinimapView::pictureIn(frame.panel)};
    for (const GameObject* root : engine.roots()) collectMarkers(root->transform(), view, frame.markers);
    return frame;
}

}  // namespace sj
