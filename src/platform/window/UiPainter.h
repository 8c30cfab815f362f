#pragma once
// Shapes for the game's UI on an ImGui draw list, given in the UI's own screen coordinates
// (pixels, origin bottom-left, y up) and turned into ImGui's (points from the top-left) on
// the way: rounded panels with soft shadows, glossy buttons, circles and rings, pie and
// arc sweeps for radial fills, polygons for the drawn icons, text.
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Rect.h"
#include "platform/core/Vector2.h"

struct ImDrawList;
struct ImFont;

namespace sj {

class UiPainter {
public:
    // `screenPixels`: the UI's screen size; `pixelsPerPoint`: ImGui's framebuffer scale.
    UiPainter(ImDrawList& list, const Vector2& screenPixels, const Vector2& pixelsPerPoint = {1, 1});

    ImDrawList& list() { return *list_; }
    const Vector2& screen() const { return screen_; }

    // Multiplies the alpha of everything drawn until changed (a fading subtree).
    void setOpacity(float opacity) { opacity_ = opacity; }

    void rect(const Rect& r, const Color& c, float rounding = 0);
    void rectOutline(const Rect& r, const Color& c, float rounding, float thickness);
    // Top colour to bottom colour, opacity included.
    void gradientRect(const Rect& r, const Color& top, const Color& bottom, float rounding = 0);
    // A soft shadow under a rounded shape, `spread` pixels wide, dropped `drop` pixels.
    void shadow(const Rect& r, float rounding, float spread, float drop, float alpha);
    void circle(const Vector2& centre, float radius, const Color& c);
    void gradientCircle(const Vector2& centre, float radius, const Color& top, const Color& bottom);
    void ring(const Vector2& centre, float radius, float thickness, const Color& c);
    // Angles in radians, counter-clockwise from the +x axis (y up); a0 to a1 in either order.
    void pie(const Vector2& centre, const Vector2& radii, float a0, float a1, const Color& c);
    void arc(const Vector2& centre, float radius, float a0, float a1, float thickness, const Color& c);
    // The part of `r` swept by rays from its centre between the two angles.
    void rectSweep(const Rect& r, float a0, float a1, const Color& c);
    void triangle(const Vector2& a, const Vector2& b, const Vector2& c, const Color& col);
    void convex(std::span<const Vector2> points, const Color& c);
    // A shape that is not convex, given as convex pieces and its outline: the pieces are
    // filled without edge smoothing (smoothed shared edges would show as seams) and the
    // outline smooths the outer edge.
    void solid(const std::vector<std::vector<Vector2>>& pieces, std::span<const Vector2> outline, const Color& c);
    // Everything drawn between the two calls is shaded from `top` to `bottom` (colour and
    // opacity) over the heights topY..bottomY (UI coordinates); each vertex's own opacity
    // (the smoothed edges) is kept as a factor.
    int shadeStart() const;
    void shadeEnd(int start, float topY, float bottomY, const Color& top, const Color& bottom);
    void polyline(std::span<const Vector2> points, const Color& c, float thickness, bool closed = false);
    void line(const Vector2& a, const Vector2& b, const Color& c, float thickness);
    // A texture (an ImTextureID) over `r`; `uv` is the part of it shown, v counted up.
    void image(const Rect& r, void* texture, const Rect& uv, const Color& c);
    // Text with its top-left corner at `topLeft` (UI coordinates), `pixels` high.
    void text(ImFont* font, float pixels, const Vector2& topLeft, const Color& c, std::string_view text);

    // Clips what follows to `r` (intersected with the current clip).
    void pushClip(const Rect& r);
    void popClip();

    static unsigned pack(const Color& c, float alpha = 1);

private:
    struct P {
        float x, y;
    };
    P map(const Vector2& p) const { return {p.x / scale_.x, (screen_.y - p.y) / scale_.y}; }
    float len(float pixels) const { return pixels / scale_.x; }
    unsigned col(const Color& c) const { return pack(c, opacity_); }

    ImDrawList* list_;
    Vector2 screen_, scale_;
    float opacity_ = 1;
};

}  // namespace sj
