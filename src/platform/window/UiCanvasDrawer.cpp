/*
 * Paints the canvas UI, the minimap, the focus ring and the GUI commands through a UiPainter. Each
 * draw() builds a Context, fills in the image roles and the control under each pointer, then walks
 * the elements in the order the event system gives them, so later ones land on top. The look of a
 * control is worked out once, cached and shared by its images and texts, which keeps them in step.
 * Y grows upwards throughout: the top of a rectangle is yMax, and sinking means subtracting from
 * y.
 */
#include "platform/window/UiCanvasDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/InputState.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFocus.h"
#include "platform/window/InputSceneControls.h"
#include "platform/window/MinimapView.h"
#include "platform/window/UiFonts.h"
#include "platform/window/UiPainter.h"
#include "platform/window/UiSprites.h"
#include "platform/window/UiTextLayout.h"

namespace sj {
namespace {

constexpr float kPi = 3.14159265358979f;

// The game's own colours: a warm orange for buttons, a deep blue-green for panels.
constexpr Color kButtonColour{0.98f, 0.6f, 0.14f, 1};
constexpr Color kAttackColour{0.9f, 0.22f, 0.16f, 1};
constexpr Color kRoundButtonColour{0.1f, 0.16f, 0.22f, 0.72f};
constexpr Color kGuiBoxColour{0.06f, 0.1f, 0.14f, 0.8f};

// Channels are capped at 1, so the hover factor 1.08 takes 0.95 to 1 rather than 1.026; alpha is
// left alone.
Color scaled(const Color& c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}
Color lighter(const Color& c, float t) { return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a}; }
Color withAlpha(const Color& c, float a) { return {c.r, c.g, c.b, c.a * a}; }
float luminance(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
// White is treated as "no colour chosen", and the callers then put in a colour of their own. Alpha
// is not looked at, so they have to carry it over themselves.
bool isDefaultWhite(const Color& c) { return c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f; }

// A rectangle from x 0 to 100, scaled by 0.96 about x 50, becomes 96 wide and starts at x 2.
Rect scaledAbout(const Rect& r, const Vector2& c, float k) {
    return {c.x + (r.x - c.x) * k, c.y + (r.y - c.y) * k, r.width * k, r.height * k};
}

enum class Look { Normal, Hover, Pressed, Disabled };

// What an image is for, found from the controls that point at it.
enum class Role { Plain, StickBase, StickKnob, TouchArea, SliderFill, SliderKnob };

// Climbs from the object through its parents to the nearest enabled control, so a label or icon
// inside a button takes the button's state. Null when obj is null or nothing on the way up has
// one.
const Selectable* controlAbove(const GameObject* obj) {
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* s = dynamic_cast<const Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

// The state of a single draw() call; it holds references and must not outlive it. `under` runs
// parallel to `pointers` and has to be filled before the first lookOf(), because looks are cached.
struct Context {
    const UiEventSystem& ui;
    UiPainter& p;
    const UiFonts& fonts;
    const UiCanvasDrawer::SpriteTextures& textures;
    std::span<const UiPointer> pointers;
    std::map<const GameObject*, Role> roles;
    std::map<const Selectable*, Look> looks;
    std::vector<const Selectable*> under;  // the control each pointer is over, by index
    UiDrawStats stats;

    // Pressed wins over Hover whatever the order of the pointers: the loop stops at a press but
    // goes on after a hover. Only the mouse can hover, and a held pointer counts as a press only
    // if the event system agrees that it is held.
    Look lookOf(const Selectable* s) {
        if (!s) return Look::Normal;
        if (auto it = looks.find(s); it != looks.end()) return it->second;
        Look look = Look::Normal;
        if (!s->interactable) {
            // A slider nobody may drag is a gauge (the health bar): it keeps its colours.
            look = dynamic_cast<const Slider*>(s) ? Look::Normal : Look::Disabled;
        } else {
            for (size_t i = 0; i < pointers.size(); ++i) {
                const UiPointer& ptr = pointers[i];
                if (under[i] != s) continue;
                if (ptr.held && ui.pointerHeld(ptr.id)) {
                    look = Look::Pressed;
                    break;
                }
                if (!ptr.held && ptr.id == PointerEventData::kMouse) look = Look::Hover;
            }
        }
        looks[s] = look;
        return look;
    }
};

Color applyLook(const Color& c, Look look) {
    switch (look) {
        case Look::Normal: return c;
        case Look::Hover: return scaled(c, 1.08f);
        case Look::Pressed: return scaled(c, 0.8f);
        case Look::Disabled: {
            // Nearly grey, a little darker, half faded: clearly not for pressing.
            const float g = luminance(c) * 0.85f;
            // The button orange (0.98, 0.6, 0.14) has luminance 0.66, so g is 0.56 and the result
            // is about (0.62, 0.57, 0.50).
            return {g + (c.r - g) * 0.15f, g + (c.g - g) * 0.15f, g + (c.b - g) * 0.15f, c.a * 0.55f};
        }
    }
    return c;
}

// Runs over all elements before anything is drawn, because the image of a knob or a fill does not
// know that a joystick or slider points at it. References that are not set are passed over.
void collectRoles(Context& cx, const std::vector<UiElement>& elements) {
    auto mark = [&](const RectTransform* rt, Role role) {
        if (rt) cx.roles[&rt->gameObject()] = role;
    };
    for (const UiElement& e : elements) {
        for (const auto& comp : e.object->components()) {
            if (auto* j = dynamic_cast<const Joystick*>(comp.get())) {
                cx.roles[e.object] = Role::StickBase;
                mark(j->handle.get(), Role::StickKnob);
            } else if (auto* f = dynamic_cast<const FloatingJoystick*>(comp.get())) {
                cx.roles[e.object] = Role::TouchArea;
                mark(f->background.get(), Role::StickBase);
                mark(f->handle.get(), Role::StickKnob);
            } else if (auto* s = dynamic_cast<const Slider*>(comp.get())) {
                mark(s->fillRect.get(), Role::SliderFill);
                mark(s->handleRect.get(), Role::SliderKnob);
            }
        }
    }
}

// 14 at unit 1, but never more than half the shorter side: a bar 20 high gets 10, which makes its
// ends half circles.
float panelRounding(const Rect& r, float unit) { return std::min(14.0f * unit, 0.5f * std::min(r.width, r.height)); }

// Two percent of slack: on a screen 1920 wide, 1882 is enough.
bool coversScreen(const Rect& r, const Vector2& screen) {
    return r.width >= screen.x * 0.98f && r.height >= screen.y * 0.98f;
}

void stickBase(UiPainter& p, const Rect& r, const Color& c, Look look) {
    const Vector2 centre = r.center();
    const float radius = 0.5f * std::min(r.width, r.height);
    const Color ring = isDefaultWhite(c) ? Color{1, 1, 1, c.a} : c;
    p.circle(centre, radius, {0.04f, 0.07f, 0.1f, (look == Look::Pressed ? 0.42f : 0.3f) * c.a});
    p.ring(centre, radius - std::max(1.5f, radius * 0.03f), std::max(2.0f, radius * 0.05f), withAlpha(ring, 0.75f));
    // Four small chevrons show which way the stick goes.
    for (int i = 0; i < 4; ++i) {
        // Right, up, left and down in turn; n is d turned by a quarter and spreads the base of the
        // chevron.
        const float a = static_cast<float>(i) * kPi / 2;
        const Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        const Vector2 tip = centre + d * (radius * 0.84f);
        const Vector2 back = centre + d * (radius * 0.7f);
        p.triangle(tip, back + n * (radius * 0.1f), back - n * (radius * 0.1f), withAlpha(ring, 0.55f));
    }
}

void knob(UiPainter& p, const Rect& r, const Color& c, Look look) {
    const Vector2 centre = r.center();
    const float radius = 0.5f * std::min(r.width, r.height);
    const Color body = isDefaultWhite(c) ? Color{0.96f, 0.97f, 0.98f, c.a} : c;
    // The shadow: a slightly larger disc, set lower, of which only the rim shows once the body
    // covers it.
    p.circle({centre.x, centre.y - radius * 0.08f}, radius * 1.04f, {0, 0, 0, 0.28f * c.a});
    p.gradientCircle(centre, radius, lighter(body, 0.25f), scaled(body, look == Look::Pressed ? 0.7f : 0.82f));
    p.ring(centre, radius * 0.92f, std::max(1.0f, radius * 0.06f), withAlpha(Color{1, 1, 1, 1}, 0.35f * c.a));
}

// A raised key: shadow, a darker lip under it, a glossy face. Pressed, it sinks onto its lip.
void buttonFace(UiPainter& p, const Rect& r, const Color& c, Look look, bool round, float unit) {
    // At unit 1 the lip is 5 and the face starts at r.y + 5. Pressed, the lip is 1.5 and the sink
    // 3.5, so the face starts at r.y - 2 and its top edge comes down by 3.5.
    const float lip = std::max(2.0f, 5.0f * unit) * (look == Look::Pressed ? 0.3f : 1.0f);
    const float sink = look == Look::Pressed ? std::max(1.0f, 3.5f * unit) : 0.0f;
    Rect face{r.x, r.y + lip - sink, r.width, r.height - lip};
    if (round) {
        // The round form does not use `face`: shadow, lip and face are discs stacked back to
        // front, each set a little higher than the one before.
        const float radius = 0.5f * std::min(r.width, r.height);
        const Vector2 centre = r.center();
        p.circle({centre.x, centre.y - lip - sink}, radius, {0, 0, 0, 0.25f * c.a});
        p.circle({centre.x, centre.y - lip * 0.5f - sink}, radius, scaled(c, 0.62f));
        const Vector2 fc{centre.x, centre.y - sink};
        p.gradientCircle(fc, radius * 0.97f, lighter(c, 0.22f), scaled(c, 0.9f));
        p.arc(fc, radius * 0.8f, kPi * 0.58f, kPi * 0.92f, std::max(1.5f, radius * 0.07f),
              withAlpha(Color{1, 1, 1, 1}, 0.35f * c.a));
        return;
    }
    const float rounding = panelRounding(r, unit);
    p.shadow({r.x, r.y - sink, r.width, r.height}, rounding, std::max(2.0f, 6.0f * unit), std::max(1.0f, 3.0f * unit),
             0.3f * c.a);
    p.rect({r.x, r.y - sink, r.width, r.height}, scaled(c, 0.62f), rounding);
    p.gradientRect(face, lighter(c, 0.2f), scaled(c, 0.92f), rounding);
    // The gloss on the upper half.
    Rect gloss{face.x + rounding * 0.4f, face.y + face.height * 0.52f, face.width - rounding * 0.8f,
               face.height * 0.4f};
    p.gradientRect(gloss, withAlpha(Color{1, 1, 1, 1}, 0.2f * c.a), withAlpha(Color{1, 1, 1, 1}, 0.02f * c.a),
                   std::min(rounding, gloss.height * 0.5f));
}

// The fill of a filled image as a clip (bars) or a sweep (rings); false when the image is
// empty.
struct Fill {
    // With neither flag set the image is drawn whole. The sweep runs from a0 up to a1, in radians.
    bool clip = false;
    Rect clipRect;
    bool radial = false;
    float a0 = 0, a1 = 0;
};

// Images of another type and those filled to 1 or more come back as a plain Fill, so the caller
// draws them without a clip or sweep.
std::optional<Fill> fillOf(const Image& img, const Rect& r) {
    Fill f;
    if (img.type != Image::Type::Filled) return f;
    const float amount = img.fillAmount();
    if (amount <= 0) return std::nullopt;
    if (amount >= 1) return f;
    switch (img.fillMethod) {
        case Image::FillMethod::Horizontal:
            f.clip = true;
            // Origin 1 fills from the right: a bar 200 wide at amount 0.25 keeps x 150 to 200
            // instead of 0 to 50. In the vertical case below, origin 1 fills from the top in the
            // same way.
            f.clipRect = img.fillOrigin == 1 ? Rect{r.xMax() - r.width * amount, r.y, r.width * amount, r.height}
                                             : Rect{r.x, r.y, r.width * amount, r.height};
            break;
        case Image::FillMethod::Vertical:
            f.clip = true;
            f.clipRect = img.fillOrigin == 1 ? Rect{r.x, r.yMax() - r.height * amount, r.width, r.height * amount}
                                             : Rect{r.x, r.y, r.width, r.height * amount};
            break;
        case Image::FillMethod::Radial360: {
            // Origins 0 to 3 start at the bottom, left, top and right. Angles grow anticlockwise,
            // so a clockwise fill ends at its start angle: 0.25 from the top covers 0 to pi/2, the
            // upper right quarter.
            static constexpr float starts[] = {-kPi / 2, kPi, kPi / 2, 0};
            const float start = starts[std::clamp(img.fillOrigin, 0, 3)];
            const float sweep = 2 * kPi * amount;
            f.radial = true;
            f.a0 = img.fillClockwise ? start - sweep : start;
            f.a1 = img.fillClockwise ? start : start + sweep;
            break;
        }
    }
    return f;
}

// Looks at active children only, so a button whose label is switched off counts as bare and may
// get a default icon.
bool hasChildGraphics(const GameObject& obj) {
    for (const Transform* child : obj.transform().children())
        if (child->gameObject().activeInHierarchy() && child->gameObject().GetComponentInChildren<Graphic>()) return true;
    return false;
}

// The cases are tried in order and the first that fits draws and returns: radial fill, picture,
// stick or slider part, button, icon, full-screen cover, and last a rounded panel. A picture
// therefore comes before the role, and a knob with its own texture shows that texture.
void drawImage(Context& cx, const UiElement& e, const Image& img, const Rect& r, Look look) {
    const Role role = cx.roles.count(e.object) ? cx.roles[e.object] : Role::Plain;
    if (role == Role::TouchArea) return;  // drawn as the hint ring, below
    const Color c = applyLook(img.color, look);
    if (c.a <= 0.003f || r.width <= 0 || r.height <= 0) return;
    const float unit = std::max(0.25f, e.scale.y);
    std::optional<Fill> fill = fillOf(img, r);
    if (!fill) return;
    // Counted only from here on, so the stats leave out transparent, empty and unfilled images.
    ++cx.stats.images;
    if (look == Look::Disabled) ++cx.stats.greyed;
    if (look == Look::Pressed) ++cx.stats.pressed;

    if (fill->clip) cx.p.pushClip(fill->clipRect);
    // Pops the clip at whichever return ends the function; a clip left behind would cut everything
    // drawn after it. The flag keeps pops paired with pushes.
    struct ClipEnd {
        UiPainter& p;
        bool on;
        ~ClipEnd() {
            if (on) p.popClip();
        }
    } clipEnd{cx.p, fill->clip};

    UiIcon icon = UiSprites::iconFor(img.sprite);
    const Button* button = e.object->GetComponent<Button>();
    const bool attack = button && InputSceneControls::matches(*button, InputSceneControl::attack);
    const bool pause = button && !attack && InputSceneControls::matches(*button, InputSceneControl::pause);

    if (fill->radial) {
        // Sides within 15 percent count as round: 100 by 90 becomes a pie, while 100 by 80 is
        // swept as a rectangle unless its role or icon says otherwise.
        const bool round = role != Role::Plain || UiSprites::isRound(icon) ||
                           std::fabs(r.width - r.height) < 0.15f * std::max(r.width, r.height);
        if (icon == UiIcon::Ring)
            cx.p.arc(r.center(), 0.44f * std::min(r.width, r.height), fill->a0, fill->a1,
                     std::max(3.0f, 0.1f * std::min(r.width, r.height)), c);
        else if (round)
            cx.p.pie(r.center(), Vector2{0.5f, 0.5f} * std::min(r.width, r.height), fill->a0, fill->a1, c);
        else
            cx.p.rectSweep(r, fill->a0, fill->a1, c);
        return;
    }

    UiTexture tex;
    // Without a sprite name, a lookup function or a texture id, the image falls through to the
    // drawn shapes below.
    if (!img.sprite.empty() && cx.textures && cx.textures(img.sprite, tex) && tex.id) {
        // Pictures are drawn as they are, tinted.
        cx.p.image(r, tex.id, tex.uv, c);
        return;
    }

    switch (role) {
        case Role::StickBase: stickBase(cx.p, r, c, look); return;
        case Role::StickKnob:
        case Role::SliderKnob: knob(cx.p, r, c, look); return;
        case Role::SliderFill: cx.p.gradientRect(r, lighter(c, 0.25f), c, 0.5f * std::min(r.width, r.height)); return;
        case Role::TouchArea:
        case Role::Plain: break;
    }

    if (button) {
        // A key: icon buttons are round when square, the pause and attack controls always.
        const bool squareish = std::fabs(r.width - r.height) < 0.2f * std::max(r.width, r.height);
        const bool round = pause || attack || (icon != UiIcon::None && squareish);
        Color face = c;
        // Tests the image's own colour rather than c: a pressed or disabled look has already
        // darkened c, and white would no longer be recognised. The replacement colour needs the
        // look applied for the same reason, and takes over the image's alpha.
        if (isDefaultWhite(img.color)) {
            face = applyLook(attack ? kAttackColour : (pause || icon != UiIcon::None) ? kRoundButtonColour : kButtonColour,
                             look);
            face.a *= img.color.a;
        }
        buttonFace(cx.p, r, face, look, round, unit);
        // The default icon is for bare buttons only; a child label or picture would collide with
        // it.
        if (icon == UiIcon::None && (pause || attack) && !hasChildGraphics(*e.object))
            icon = attack ? UiIcon::Bite : UiIcon::Pause;
        if (icon != UiIcon::None) {
            ++cx.stats.icons;
            // The same sink as in buttonFace, so the icon goes down with the face.
            const float sink = look == Look::Pressed ? std::max(1.0f, 3.5f * unit) : 0.0f;
            // A margin of 24 percent on each side: on a button 100 by 100 the icon is 52 wide. It
            // is also raised by about half a lip, towards the middle of the face.
            const float inset = 0.24f * std::min(r.width, r.height);
            const Rect inner{r.x + inset, r.y + inset - sink + std::max(1.0f, 2.5f * unit), r.width - 2 * inset,
                             r.height - 2 * inset};
            // Of the looks only Disabled reaches the icon, which otherwise stays white while the
            // face alone shows hover and press.
            UiSprites::draw(cx.p, icon, inner, applyLook(Color{1, 1, 1, img.color.a}, look == Look::Disabled ? look : Look::Normal));
        }
        return;
    }

    if (icon != UiIcon::None) {
        ++cx.stats.icons;
        UiSprites::draw(cx.p, icon, r, c);
        return;
    }
    // Drawn with square corners, since rounded ones would leave the corners of the screen
    // uncovered.
    if (coversScreen(r, cx.ui.screenSize())) {
        cx.p.rect(r, c);
        return;
    }
    const float rounding = panelRounding(r, unit);
    // Only large, nearly opaque panels cast a shadow, from 160 by 120 at unit 1; under a
    // see-through panel the shadow would show through.
    if (c.a >= 0.85f && r.width >= 160 * unit && r.height >= 120 * unit)
        cx.p.shadow(r, rounding, 16 * unit, 5 * unit, 0.35f * c.a);
    cx.p.rect(r, c, rounding);
}

// The map inside its panel, which was drawn as the frame just before.
void drawMinimap(Context& cx, const UiElement& e, const MinimapFrame& m) {
    const Rect picture = MinimapView::pictureIn(e.rect);
    if (picture.width <= 0 || picture.height <= 0) return;
    const float unit = std::max(0.25f, e.scale.y);
    if (m.picture) {
        // The texture is square over the longer side; show the middle part the picture covers.
        const float longer = std::max(picture.width, picture.height);
        // A picture 200 by 150 gives du 1 and dv 0.75, so v runs from 0.125 to 0.875 and the map
        // is not stretched.
        const float du = picture.width / longer, dv = picture.height / longer;
        cx.p.image(picture, m.picture, Rect{0.5f - 0.5f * du, 0.5f - 0.5f * dv, du, dv}, Color{1, 1, 1, 1});
        ++cx.stats.images;
    }
    // Cuts markers and the arrow at the edge of the picture. The outline is drawn after popClip,
    // so it keeps its full width.
    cx.p.pushClip(picture);
    const MinimapView view{m.centre, m.viewSize, picture};
    const float dot = std::max(2.0f, 3.5f * unit);
    for (const MinimapMarker& marker : m.markers) {
        const Vector2 at = view.toMap(marker.position);
        // A dark disc one larger than the dot gives it a rim on any ground.
        cx.p.circle(at, dot + 1, Color{0, 0, 0, 0.6f});
        cx.p.circle(at, dot, marker.kind == MinimapMarker::Kind::Human ? Color{1, 1, 1, 1} : Color{1, 0.72f, 0.2f, 1});
    }
    if (m.hasPlayer) {
        // The arrow sits in the middle of the picture and does not go through toMap. Its tip
        // points ahead and the other corners lie 2.5 radians (about 143 degrees) to either side;
        // the larger dark triangle goes first and remains as a rim.
        const float a = MinimapView::mapAngle(m.playerForward), size = std::max(5.0f, 9.0f * unit);
        const Vector2 c = picture.center();
        auto at = [&](float angle, float radius) {
            return Vector2{c.x + std::cos(a + angle) * radius, c.y + std::sin(a + angle) * radius};
        };
        cx.p.triangle(at(0, size * 1.25f), at(2.5f, size), at(-2.5f, size), Color{0.1f, 0.1f, 0.1f, 0.8f});
        cx.p.triangle(at(0, size), at(2.5f, size * 0.75f), at(-2.5f, size * 0.75f), Color{0.35f, 1, 0.45f, 1});
    }
    cx.p.popClip();
    cx.p.rectOutline(picture, Color{1, 1, 1, 0.55f}, 0, std::max(1.0f, 1.5f * unit));
}

void drawRuns(Context& cx, const std::vector<TextRun>& runs, float scale, const Rect& r, TextAnchor align,
              const Color& c, bool wrap) {
    const UiFonts& fonts = cx.fonts;
    auto measure = [&](std::string_view s, float size) {
        // Measured with the font that is picked again for drawing at this size; otherwise wrapping
        // and alignment would not fit the glyphs. Without a font the width is 0.
        ImFont* f = fonts.pick(size);
        return f ? f->CalcTextSizeA(size, FLT_MAX, 0, s.data(), s.data() + s.size()).x : 0.0f;
    };
    std::vector<UiTextLine> lines = UiTextLayout::lay(runs, scale, wrap ? r.width : 0, measure);
    const float total = UiTextLayout::height(lines);
    // The anchor is read as three rows of three: value 5 gives column 2 and row 1, the right side
    // at middle height.
    const int col = static_cast<int>(align) % 3, row = static_cast<int>(align) / 3;
    // For text 60 high in a box from y 0 to 100, the top is at 100, 80 or 60 for upper, middle and
    // lower. Text taller than a middle-aligned box sticks out equally at both ends.
    float top = row == 0 ? r.yMax() : row == 1 ? r.yMax() - (r.height - total) / 2 : r.y + total;
    // Every text keeps its contrast on any ground (white words on bright sand, dark words
    // on dark water): light words get a dark outline, dark words a light one.
    const bool light = luminance(c) > 0.45f;
    const Color edge = light ? Color{0, 0, 0, 0.7f * c.a} : Color{1, 1, 1, 0.45f * c.a};
    for (const UiTextLine& line : lines) {
        const float left = col == 0 ? r.x : col == 1 ? r.x + (r.width - line.width) / 2 : r.xMax() - line.width;
        // Leading is shared above and below the glyphs.
        const float lineTop = top - (line.height - line.height / UiTextLayout::kLeading) * 0.5f;
        for (const UiTextPiece& piece : line.pieces) {
            ImFont* f = fonts.pick(piece.size);
            const Vector2 at{left + piece.x, lineTop - piece.drop};
            const float d = std::max(1.0f, piece.size * 0.06f);
            // Eight shifted copies in the edge colour make the outline, and the text itself has to
            // come last to lie on top. The 0.7 keeps the diagonal shifts about as long as the
            // straight ones.
            constexpr float kAround[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
            for (const auto& o : kAround) cx.p.text(f, piece.size, {at.x + o[0] * d, at.y + o[1] * d}, edge, piece.text);
            cx.p.text(f, piece.size, at, c, piece.text);
        }
        top -= line.height;
    }
}

void drawText(Context& cx, const UiElement& e, const Text& text, const Rect& r, Look look) {
    // Hover is dropped, so a label keeps its colour while the button under it brightens.
    const Color c = applyLook(text.color, look == Look::Hover ? Look::Normal : look);
    if (c.a <= 0.003f || text.text.empty()) return;
    ++cx.stats.texts;
    if (look == Look::Disabled) ++cx.stats.greyed;
    if (look == Look::Pressed) ++cx.stats.pressed;
    // Follows the sink of buttonFace, so a label goes down together with its key.
    const float sink = look == Look::Pressed ? std::max(1.0f, 3.5f * e.scale.y) : 0.0f;
    drawRuns(cx, text.runs(), e.scale.y, {r.x, r.y - sink, r.width, r.height}, text.alignment, c, true);
}

// The floating stick's rest place while nobody holds it.
void touchAreaHint(Context& cx, const UiElement& e) {
    for (FloatingJoystick* f : e.object->GetComponents<FloatingJoystick>()) {
        RectTransform* bg = f->background.get();
        // An active background means that the stick is already on show, so the hint is drawn only
        // while it is switched off.
        if (!f->isActiveAndEnabled() || !f->IsInteractable() || !bg || bg->gameObject().activeSelf()) continue;
        std::optional<UiElement> at = cx.ui.place(bg->gameObject());
        // No hint when the rest place cannot be found or its centre lies outside the touch area.
        if (!at || !e.rect.Contains(at->rect.center())) continue;
        const float radius = 0.5f * std::min(at->rect.width, at->rect.height);
        cx.p.ring(at->rect.center(), radius, std::max(2.0f, radius * 0.04f), {1, 1, 1, 0.22f});
        cx.p.circle(at->rect.center(), radius * 0.34f, {1, 1, 1, 0.14f});
    }
}

// GUI commands have no element and so no canvas scale: sizes come from the height of each
// rectangle, held between fixed limits.
void drawGui(Context& cx) {
    const float H = cx.ui.screenSize().y;
    for (const GuiCommand& cmd : cx.ui.guiCommands()) {
        const Rect r = GUI::toScreen(cmd.rect, H);
        if (r.width <= 0 || r.height <= 0) continue;
        ++cx.stats.guiCommands;
        std::vector<TextRun> runs = Text::parseRichText(cmd.text, 1);
        switch (cmd.kind) {
            case GuiCommand::Kind::Label: {
                // A label 40 high gets size 24.8; below about 26 the size stays at 16, above about
                // 77 at 48.
                const float size = std::clamp(r.height * 0.62f, 16.0f, 48.0f);
                drawRuns(cx, runs, size, r, TextAnchor::UpperLeft, Color::white(), true);
                break;
            }
            case GuiCommand::Kind::Box: {
                cx.p.shadow(r, 12, 10, 3, 0.3f);
                cx.p.rect(r, kGuiBoxColour, std::min(12.0f, 0.5f * std::min(r.width, r.height)));
                // A box 60 high gets a title of size 18; from a height of 100 it stays at 30.
                const float size = std::clamp(std::min(r.height * 0.3f, 30.0f), 16.0f, 30.0f);
                drawRuns(cx, runs, size, {r.x + 8, r.y + 6, r.width - 16, r.height - 12}, TextAnchor::UpperCenter,
                         Color::white(), true);
                break;
            }
            case GuiCommand::Kind::Button: {
                Look look = Look::Normal;
                // GUI buttons are not Selectables, so lookOf cannot serve them and the rectangle
                // alone decides. Once Pressed is set it stays, since a later pointer can only turn
                // Normal into Hover.
                for (const UiPointer& ptr : cx.pointers) {
                    if (!r.Contains(ptr.position)) continue;
                    if (ptr.held) look = Look::Pressed;
                    else if (look == Look::Normal && ptr.id == PointerEventData::kMouse) look = Look::Hover;
                }
                if (look == Look::Pressed) ++cx.stats.pressed;
                // A button 80 high is drawn at unit 1; the limits are reached at heights 32 and
                // 120.
                buttonFace(cx.p, r, applyLook(kButtonColour, look), look, false, std::clamp(r.height / 80.0f, 0.4f, 1.5f));
                const float size = std::clamp(r.height * 0.42f, 16.0f, 44.0f);
                const float sink = look == Look::Pressed ? 2.0f : 0.0f;
                drawRuns(cx, runs, size, {r.x + 6, r.y + 2 - sink, r.width - 12, r.height}, TextAnchor::MiddleCenter,
                         Color::white(), false);
                break;
            }
        }
    }
}

}  // namespace

// The mouse is listed whether held or not, because it can hover; a touch is listed only while it
// is down, and so counts as held. Null input gives an empty list, and nothing then looks hovered
// or pressed.
std::vector<UiPointer> UiCanvasDrawer::pointersFrom(const InputState* input) {
    std::vector<UiPointer> out;
    if (!input) return out;
    out.push_back({PointerEventData::kMouse, input->mousePosition(), input->key(KeyCode::Mouse0)});
    for (const Touch& t : input->touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) out.push_back({t.fingerId, t.position, true});
    return out;
}

UiDrawStats UiCanvasDrawer::draw(const UiEventSystem& ui, UiPainter& painter, std::span<const UiPointer> pointers) const {
    Context cx{ui, painter, *fonts_, textures_, pointers, {}, {}, {}};
    const std::vector<UiElement> elements = ui.elements();
    collectRoles(cx, elements);
    // One entry per pointer, null included, so that the indices stay in line with `pointers`. This
    // and the roles must be ready before the loop, which reads both.
    for (const UiPointer& ptr : pointers) cx.under.push_back(controlAbove(ui.raycast(ptr.position)));
    for (const UiElement& e : elements) {
        const Selectable* control = controlAbove(e.object);
        const Look look = cx.lookOf(control);
        Rect r = e.rect;
        // A pressed button shrinks a little about its centre, with everything on it.
        if (look == Look::Pressed && control && dynamic_cast<const Button*>(control)) {
            // Shrinks about the centre of the button, not of the element, so that its parts move
            // as one: a label whose centre is 50 to the right ends up 48 away.
            if (std::optional<UiElement> at = ui.place(control->gameObject())) r = scaledAbout(r, at->rect.center(), 0.96f);
        }
        for (const auto& comp : e.object->components()) {
            if (!comp->isActiveAndEnabled()) continue;
            if (auto* img = dynamic_cast<const Image*>(comp.get()))
                drawImage(cx, e, *img, r, look);
            else if (auto* text = dynamic_cast<const Text*>(comp.get()))
                drawText(cx, e, *text, r, look);
        }
        if (cx.roles.count(e.object) && cx.roles[e.object] == Role::TouchArea) touchAreaHint(cx, e);
        // Drawn straight after the panel's own image, so elements that come later can still lie
        // over the map.
        if (minimap_ && e.object == minimap_->display) drawMinimap(cx, e, *minimap_);
    }
    // The keyboard and gamepad focus: a bright ring around the focused button.
    if (const UiFocus* focus = UiFocus::current()) {
        Rect f;
        if (focus->focusedRect(f)) {
            // Six outside the button on each side. Coming after the loop, the ring lies above
            // every element, though still below the GUI commands.
            const Rect ring{f.x - 6, f.y - 6, f.width + 12, f.height + 12};
            painter.rectOutline(ring, {1.0f, 0.86f, 0.2f, 1}, 14, 5);
        }
    }
    drawGui(cx);
    return cx.stats;
}

}  // namespace sj
