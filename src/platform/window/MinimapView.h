#pragma once
// What the HUD's map shows in one frame, and where things land on it. The map looks
// straight down from the scene's Minimap object, north (+z) up and east (+x) right,
// `viewSize` metres across its picture; the player is at the centre as an arrow along
// their heading, people and animals nearby are dots.
//
//     if (auto frame = MinimapFrame::find(engine, ui)) { ...draw the map of frame->centre... }
//     MinimapView view{frame->centre, frame->viewSize, pictureRect};
//     Vector2 at = view.toMap(human->position());
#include <optional>
#include <vector>

#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

namespace sj {

class Engine;
class GameObject;
class UiEventSystem;

struct MinimapView {
    Vector3 centre;       // the point under the middle of the map
    float viewSize = 60;  // metres across
    Rect picture;         // UI coordinates (pixels, y up) of the map's picture

    // The UI point a world point shows at (outside the picture when out of view).
    Vector2 toMap(const Vector3& world) const;
    bool shows(const Vector3& world) const;
    // The direction of a heading on the map, in radians counter-clockwise from east.
    static float mapAngle(const Vector3& forward);
    // The map's picture inside its panel: the panel's edge stays as the map's frame.
    static Rect pictureIn(const Rect& panel);
};

struct MinimapMarker {
    enum class Kind { Human, Animal };
    Kind kind = Kind::Human;
    Vector3 position;
};

struct MinimapFrame {
    const GameObject* display = nullptr;  // the UI element the map is shown in
    Rect panel;                           // its rectangle now (UI coordinates)
    Vector3 centre;
    float viewSize = 60;
    bool hasPlayer = false;
    Vector3 playerForward = Vector3::forward();
    std::vector<MinimapMarker> markers;  // only those in view
    void* picture = nullptr;             // the drawn map (an ImTextureID), when there is one

    // The first active, enabled Minimap whose display element is shown; none without one.
    static std::optional<MinimapFrame> find(const Engine& engine, const UiEventSystem& ui);
};

}  // namespace sj
