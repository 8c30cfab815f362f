/*
 * Turns UI shapes into ImGui draw list geometry. Positions go through map(), which flips y and
 * divides by the framebuffer scale, lengths through len(), and colours through col(), which
 * applies the current opacity. Filled polygons pass through fillConvex(), which settles their
 * winding. Gradients are drawn first and recoloured afterwards: the code remembers the size of the
 * vertex buffer, adds a shape, then shade() rewrites the vertices added since, so nothing else may
 * be drawn in between unless it should be shaded too.
 */
#include "platform/window/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sj {
namespace {

constexpr float kPi = 3.14159265358979f;

ImVec2 v(float x, float y) { return ImVec2(x, y); }

// ImGui's anti-aliased fill wants clockwise points on its y-down screen.
void fillConvex(ImDrawList& list, std::vector<ImVec2>& pts, ImU32 c) {
    if (pts.size() < 3) return;
    // Twice the signed area, positive for clockwise points when y runs down: (0,0), (1,0), (1,1)
    // sum to 1. In the other order the smoothed fringe would fall on the wrong side of the edges.
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const ImVec2& a = pts[i];
        const ImVec2& b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(pts.begin(), pts.end());
    list.AddConvexPolyFilled(pts.data(), static_cast<int>(pts.size()), c);
}

// Colours the vertices start..end from `top` at y0 to `bottom` at y1 (ImGui's y), colour
// and opacity both; a vertex's own opacity (the smoothed edges) is kept as a factor.
void shade(ImDrawList& list, int start, int end, float y0, float y1, const Color& top, const Color& bottom,
           float opacity) {
    const float span = y1 - y0;
    for (int i = start; i < end; ++i) {
        ImDrawVert& vert = list.VtxBuffer[i];
        // The clamp gives vertices outside y0..y1, such as the smoothed fringe, the end colours.
        // With y0 = 10 and y1 = 30 a vertex at 15 gets t = 0.25; a zero span gives `top`
        // throughout.
        const float t = span != 0 ? std::clamp((vert.pos.y - y0) / span, 0.0f, 1.0f) : 0.0f;
        // Only the old alpha survives, the old red, green and blue are replaced. A fringe vertex
        // with alpha 0 therefore stays invisible.
        const float own = static_cast<float>((vert.col >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f;
        const Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                      (top.a + (bottom.a - top.a) * t) * own};
        vert.col = UiPainter::pack(c, opacity);
    }
}

int segmentsFor(float radius, float sweep) {
    return std::clamp(static_cast<int>(std::ceil(sweep * std::max(radius, 1.0f) / 6.0f)), 4, 96);
}

}  // namespace

UiPainter::UiPainter(ImDrawList& list, const Vector2& screenPixels, const Vector2& pixelsPerPoint)
    : list_(&list), screen_(screenPixels), scale_(pixelsPerPoint) {
    // map() and len() divide by the scale, so zero must not get through.
    if (scale_.x <= 0) scale_.x = 1;
    if (scale_.y <= 0) scale_.y = 1;
}

unsigned UiPainter::pack(const Color& c, float alpha) {
    // Clamping comes before rounding, so a channel can't overflow into its neighbour when packed;
    // 0.5 becomes 128.
    auto ch = [](float f) { return static_cast<unsigned>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(ch(c.r), ch(c.g), ch(c.b), ch(c.a * alpha));
}

void UiPainter::rect(const Rect& r, const Color& c, float rounding) {
    if (r.width <= 0 || r.height <= 0) return;
    // The flip makes the UI's top-left corner ImGui's minimum. On a screen 600 high at scale 2, a
    // rect with y 100 and height 50 spans 225 to 250 in ImGui's y.
    P a = map({r.x, r.yMax()}), b = map({r.xMax(), r.y});
    list_->AddRectFilled(v(a.x, a.y), v(b.x, b.y), col(c), len(rounding));
}

void UiPainter::rectOutline(const Rect& r, const Color& c, float rounding, float thickness) {
    if (r.width <= 0 || r.height <= 0) return;
    P a = map({r.x, r.yMax()}), b = map({r.xMax(), r.y});
    list_->AddRect(v(a.x, a.y), v(b.x, b.y), col(c), len(rounding), 0, len(thickness));
}

void UiPainter::gradientRect(const Rect& r, const Color& top, const Color& bottom, float rounding) {
    if (r.width <= 0 || r.height <= 0) return;
    P a = map({r.x, r.yMax()}), b = map({r.xMax(), r.y});
    // The fill is opaque white so that the alpha shade() finds in the vertices is the edge
    // smoothing alone. The opacity is applied there; using col() here would apply it twice.
    const int start = list_->VtxBuffer.Size;
    list_->AddRectFilled(v(a.x, a.y), v(b.x, b.y), IM_COL32_WHITE, len(rounding));
    shade(*list_, start, list_->VtxBuffer.Size, a.y, b.y, top, bottom, opacity_);
}

void UiPainter::shadow(const Rect& r, float rounding, float spread, float drop, float alpha) {
    if (r.width <= 0 || r.height <= 0 || alpha <= 0) return;
    // One shape whose edge fades out over the spread: a solid core (the shape grown by a
    // quarter of the spread) and a ring around it from the core's darkness to nothing,
    // a little past the spread. It looks as stacked soft layers would, at a quarter of
    // the pixels and triangles, which is what a software renderer pays for.
    const Rect base{r.x, r.y - drop, r.width, r.height};
    const float inner = spread * 0.25f, outer = spread * 1.1f;
    // The darkness of four stacked layers at a quarter of alpha each: alpha 0.4 gives 1 - 0.9^4,
    // about 0.34.
    const float core = 1.0f - std::pow(1.0f - std::clamp(alpha, 0.0f, 1.0f) / 4.0f, 4.0f);
    const ImU32 dark = col({0, 0, 0, core}), clear = col({0, 0, 0, 0});
    // A radius above half the shorter side would make the corner centres cross over.
    const float round = std::clamp(rounding, 0.0f, 0.5f * std::min(base.width, base.height));
    constexpr int kPerCorner = 8;
    constexpr int kPoints = 4 * kPerCorner;
    // Corner centres (UI coordinates, y up) and the angle each corner's arc starts at.
    const Vector2 centres[4] = {{base.xMax() - round, base.yMax() - round},
                                {base.x + round, base.yMax() - round},
                                {base.x + round, base.y + round},
                                {base.xMax() - round, base.y + round}};
    // Writes one closed outline, the rounded rect grown by `grow`. Both outlines use the same
    // angles in the same order, so point i of one faces point i of the other.
    auto contour = [&](float grow, ImVec2* out) {
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < kPerCorner; ++k) {
                // Dividing by kPerCorner - 1 makes each corner reach both ends of its quarter
                // turn: k = 7 of corner 0 and k = 0 of corner 1 are both at 90 degrees, and the
                // straight side runs between them.
                const float a = (static_cast<float>(c) + static_cast<float>(k) / (kPerCorner - 1)) * 0.5f * kPi;
                const P p = map({centres[c].x + std::cos(a) * (round + grow), centres[c].y + std::sin(a) * (round + grow)});
                out[c * kPerCorner + k] = v(p.x, p.y);
            }
    };
    ImVec2 in[kPoints], out[kPoints];
    contour(inner, in);
    contour(outer, out);
    // The atlas's white pixel lets a plain fill share the font texture, with the colour coming
    // from the vertices alone.
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    // The counts must match the writes below exactly: 30 triangles for the core and 64 for the
    // ring make 282 indices, over 64 vertices.
    list_->PrimReserve((kPoints - 2) * 3 + kPoints * 6, 2 * kPoints);
    // Read after PrimReserve(), which may start a new vertex offset and restart this index at
    // zero.
    const auto first = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
    for (const ImVec2& p : in) list_->PrimWriteVtx(p, uv, dark);
    for (const ImVec2& p : out) list_->PrimWriteVtx(p, uv, clear);
    // A fan from the first point fills the core, which works because the outline is convex.
    for (int i = 1; i + 1 < kPoints; ++i) {
        list_->PrimWriteIdx(first);
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(first + i));
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 1));
    }
    // Two triangles join each inner edge to the outer edge facing it. The modulo closes the ring:
    // i = 31 joins inner points 31 and 0 to outer points 63 and 32.
    for (int i = 0; i < kPoints; ++i) {
        const auto a = static_cast<ImDrawIdx>(first + i), b = static_cast<ImDrawIdx>(first + (i + 1) % kPoints);
        const auto c = static_cast<ImDrawIdx>(a + kPoints), d = static_cast<ImDrawIdx>(b + kPoints);
        list_->PrimWriteIdx(a);
        list_->PrimWriteIdx(c);
        list_->PrimWriteIdx(d);
        list_->PrimWriteIdx(a);
        list_->PrimWriteIdx(d);
        list_->PrimWriteIdx(b);
    }
}

void UiPainter::circle(const Vector2& centre, float radius, const Color& c) {
    if (radius <= 0) return;
    P p = map(centre);
    list_->AddCircleFilled(v(p.x, p.y), len(radius), col(c), segmentsFor(radius, 2 * kPi));
}

void UiPainter::gradientCircle(const Vector2& centre, float radius, const Color& top, const Color& bottom) {
    if (radius <= 0) return;
    P p = map(centre);
    const int start = list_->VtxBuffer.Size;
    list_->AddCircleFilled(v(p.x, p.y), len(radius), IM_COL32_WHITE, segmentsFor(radius, 2 * kPi));
    shade(*list_, start, list_->VtxBuffer.Size, p.y - len(radius), p.y + len(radius), top, bottom, opacity_);
}

void UiPainter::ring(const Vector2& centre, float radius, float thickness, const Color& c) {
    if (radius <= 0 || thickness <= 0) return;
    P p = map(centre);
    list_->AddCircle(v(p.x, p.y), len(radius), col(c), segmentsFor(radius, 2 * kPi), len(thickness));
}

void UiPainter::pie(const Vector2& centre, const Vector2& radii, float a0, float a1, const Color& c) {
    if (a1 < a0) std::swap(a0, a1);
    // More than a full turn would cover the same pixels twice and darken a translucent colour.
    const float sweep = std::min(a1 - a0, 2 * kPi);
    if (sweep <= 0 || radii.x <= 0 || radii.y <= 0) return;
    // Pieces of at most a quarter turn, each convex.
    const int pieces = static_cast<int>(std::ceil(sweep / (kPi / 2) - 1e-4f));
    // The larger radius sets the step, so the flatter direction of an ellipse is at least as
    // smooth.
    const int segs = segmentsFor(std::max(radii.x, radii.y), sweep / static_cast<float>(pieces));
    for (int k = 0; k < pieces; ++k) {
        const float b0 = a0 + sweep * static_cast<float>(k) / pieces;
        const float b1 = a0 + sweep * static_cast<float>(k + 1) / pieces;
        std::vector<ImVec2> pts;
        P m = map(centre);
        pts.push_back(v(m.x, m.y));
        // Both ends are included, so neighbouring pieces meet at the same angle. With the centre
        // as first point each piece is a closed wedge.
        for (int i = 0; i <= segs; ++i) {
            const float t = b0 + (b1 - b0) * static_cast<float>(i) / segs;
            P q = map({centre.x + radii.x * std::cos(t), centre.y + radii.y * std::sin(t)});
            pts.push_back(v(q.x, q.y));
        }
        fillConvex(*list_, pts, col(c));
    }
}

void UiPainter::arc(const Vector2& centre, float radius, float a0, float a1, float thickness, const Color& c) {
    if (a1 < a0) std::swap(a0, a1);
    if (a1 - a0 <= 0 || radius <= 0) return;
    // Negating the angles also reverses their order, hence a1 goes first: 0..90 degrees becomes
    // -90..0, which is still the upper right quarter.
    P p = map(centre);
    // Angles are mirrored by the flip to ImGui's y-down screen.
    list_->PathArcTo(v(p.x, p.y), len(radius), -a1, -a0, segmentsFor(radius, a1 - a0));
    // The stroke is centred on the radius, half its thickness on either side, and stroking also
    // empties the path for the next shape.
    list_->PathStroke(col(c), 0, len(thickness));
}

void UiPainter::rectSweep(const Rect& r, float a0, float a1, const Color& c) {
    if (a1 < a0) std::swap(a0, a1);
    const float sweep = std::min(a1 - a0, 2 * kPi);
    if (sweep <= 0 || r.width <= 0 || r.height <= 0) return;
    const Vector2 centre = r.center();
    const float hw = r.width / 2, hh = r.height / 2;
    // Where the ray at angle t leaves the rectangle: the nearer of its hits on the vertical and
    // horizontal sides. For half sizes 40 and 20 at 45 degrees the distances are 56.6 and 28.3, so
    // the point is (20, 20) from the centre. A ray parallel to a side gets a huge distance instead
    // of a division by zero.
    auto boundary = [&](float t) {
        const float cx = std::cos(t), sy = std::sin(t);
        const float k = std::min(std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e30f,
                                 std::fabs(sy) > 1e-6f ? hh / std::fabs(sy) : 1e30f);
        return Vector2{centre.x + cx * k, centre.y + sy * k};
    };
    // The rectangle's corners, as angles from its centre.
    const float corner = std::atan2(hh, hw);
    const float corners[4] = {corner, kPi - corner, kPi + corner, 2 * kPi - corner};
    // The small tolerance stops rounding noise from adding a piece: a sweep of a quarter turn
    // gives 1, a full turn 4.
    const int pieces = static_cast<int>(std::ceil(sweep / (kPi / 2) - 1e-4f));
    for (int k = 0; k < pieces; ++k) {
        const float b0 = a0 + sweep * static_cast<float>(k) / pieces;
        const float b1 = a0 + sweep * static_cast<float>(k + 1) / pieces;
        std::vector<float> angles{b0};
        // A corner inside the sweep has to be a point of its own, or the edge would cut straight
        // across it. The turns repeat the corners from -2 pi up to 6 pi, which is the range the
        // angles may lie in. Corners exactly at b0 or b1 are left out, since those are added
        // anyway.
        for (int turn = -1; turn <= 2; ++turn)
            for (float cnr : corners) {
                const float t = cnr + 2 * kPi * static_cast<float>(turn);
                if (t > b0 && t < b1) angles.push_back(t);
            }
        angles.push_back(b1);
        std::sort(angles.begin(), angles.end());
        std::vector<ImVec2> pts;
        P m = map(centre);
        pts.push_back(v(m.x, m.y));
        for (float t : angles) {
            P q = map(boundary(t));
            pts.push_back(v(q.x, q.y));
        }
        fillConvex(*list_, pts, col(c));
    }
}

void UiPainter::triangle(const Vector2& a, const Vector2& b, const Vector2& c, const Color& colr) {
    const Vector2 pts[3] = {a, b, c};
    convex(pts, colr);
}

// The points may run either way round; fewer than three draw nothing.
void UiPainter::convex(std::span<const Vector2> points, const Color& c) {
    std::vector<ImVec2> pts;
    pts.reserve(points.size());
    for (const Vector2& p : points) {
        P q = map(p);
        pts.push_back(v(q.x, q.y));
    }
    fillConvex(*list_, pts, col(c));
}

void UiPainter::solid(const std::vector<std::vector<Vector2>>& pieces, std::span<const Vector2> outline,
                      const Color& c) {
    // The list is shared with later shapes, so its flags are put back before anything else is
    // drawn.
    const ImDrawListFlags flags = list_->Flags;
    list_->Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (const std::vector<Vector2>& piece : pieces) convex(piece, c);
    list_->Flags = flags;
    polyline(outline, c, scale_.x, true);  // one pixel, smoothed
}

// The result is an index into this list's vertices, valid for shadeEnd() only within the same
// frame.
int UiPainter::shadeStart() const { return list_->VtxBuffer.Size; }

void UiPainter::shadeEnd(int start, float topY, float bottomY, const Color& top, const Color& bottom) {
    P a = map({0, topY}), b = map({0, bottomY});
    // The shapes were drawn in their own colours, opacity included: only the shade is new.
    shade(*list_, start, list_->VtxBuffer.Size, a.y, b.y, top, bottom, 1.0f);
}

void UiPainter::polyline(std::span<const Vector2> points, const Color& c, float thickness, bool closed) {
    std::vector<ImVec2> pts;
    for (const Vector2& p : points) {
        P q = map(p);
        pts.push_back(v(q.x, q.y));
    }
    if (pts.size() < 2) return;
    list_->AddPolyline(pts.data(), static_cast<int>(pts.size()), col(c), closed ? ImDrawFlags_Closed : 0,
                       len(thickness));
}

void UiPainter::line(const Vector2& a, const Vector2& b, const Color& c, float thickness) {
    P p = map(a), q = map(b);
    list_->AddLine(v(p.x, p.y), v(q.x, q.y), col(c), len(thickness));
}

void UiPainter::image(const Rect& r, void* texture, const Rect& uv, const Color& c) {
    if (!texture || r.width <= 0 || r.height <= 0) return;
    P a = map({r.x, r.yMax()}), b = map({r.xMax(), r.y});
    // v counts up while ImGui's y runs down, so the upper v goes to the top corner: a full uv
    // gives (0, 1) top-left and (1, 0) bottom-right.
    list_->AddImage(static_cast<ImTextureID>(texture), v(a.x, a.y), v(b.x, b.y), v(uv.x, uv.yMax()),
                    v(uv.xMax(), uv.y), col(c));
}

void UiPainter::text(ImFont* font, float pixels, const Vector2& topLeft, const Color& c, std::string_view s) {
    if (!font || s.empty() || pixels <= 0) return;
    P p = map(topLeft);
    // The end pointer is passed because a string_view need not end in a zero.
    list_->AddText(font, len(pixels), v(p.x, p.y), col(c), s.data(), s.data() + s.size());
}

// An empty rect is pushed as well, so that each push has its popClip().
void UiPainter::pushClip(const Rect& r) {
    P a = map({r.x, r.yMax()}), b = map({r.xMax(), r.y});
    list_->PushClipRect(v(a.x, a.y), v(b.x, b.y), true);
}

void UiPainter::popClip() { list_->PopClipRect(); }

}  // namespace sj
