/*
 * Draws icons from plain shapes, without picture files. iconFor() guesses an icon from words
 * inside a sprite's name, and draw() fits the largest centred square into the target rectangle and
 * builds the icon there with painter calls. Sizes and positions are fractions of the square's
 * side, so an icon scales as a whole, and later shapes cover earlier ones. The tint multiplies
 * colours and opacity, though some shadows and highlights take only its alpha. Nothing is kept
 * between calls.
 */
#include "platform/window/UiSprites.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/window/UiPainter.h"

namespace sj {
namespace {

constexpr float kPi = 3.14159265358979f;

// A white tint leaves the other colour as it is, and the alphas multiply too.
Color mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Scales the alpha the colour already has instead of replacing it.
Color withAlpha(const Color& c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// The square an icon is drawn in, with v running up. For a side of 60, at(0.5, 0.5) is 30 pixels
// right of and above the centre.
struct Box {
    Vector2 c;
    float s;  // side of the square
    Vector2 at(float u, float v) const { return {c.x + u * s, c.y + v * s}; }  // u, v in -0.5..0.5
};

// Painted from back to front: the edge shifted down by 3% of the side, the face, the rim, the
// inner disc and the glint. The inner disc's gradient runs dark to light, against the face's,
// which makes it look sunken. The glint covers 99 to 171 degrees, the upper left. Line widths
// don't go below one pixel, so small coins keep their rim.
void coin(UiPainter& p, const Box& b, const Color& tint) {
    const float r = b.s * 0.46f;
    p.circle(b.at(0, -0.03f), r, mul({0.55f, 0.33f, 0.02f, 0.9f}, tint));  // the edge, seen below
    p.gradientCircle(b.c, r, mul({1.0f, 0.9f, 0.42f, 1}, tint), mul({0.93f, 0.6f, 0.08f, 1}, tint));
    p.ring(b.c, r * 0.72f, std::max(1.0f, r * 0.1f), mul({0.8f, 0.5f, 0.04f, 0.9f}, tint));
    p.gradientCircle(b.c, r * 0.6f, mul({1.0f, 0.8f, 0.25f, 1}, tint), mul({1.0f, 0.92f, 0.5f, 1}, tint));
    p.arc(b.c, r * 0.86f, kPi * 0.55f, kPi * 0.95f, std::max(1.0f, r * 0.09f), mul({1, 1, 0.9f, 0.8f}, tint));
}

void heart(UiPainter& p, const Box& b, const Color& tint) {
    // Two lobes and a point, shaded as one from a light top to a deep red bottom.
    const int start = p.shadeStart();
    const Color white{1, 1, 1, 1};  // the shade below brings the tint and its opacity
    // Each lobe reaches 0.04 past the middle, as 0.25 is more than the 0.21 offset, so no gap
    // opens between them.
    const float r = b.s * 0.25f;
    p.circle(b.at(-0.21f, 0.12f), r, white);
    p.circle(b.at(0.21f, 0.12f), r, white);
    // The second point lies on the straight top edge, so the polygon is really a triangle and
    // still convex.
    const Vector2 mid[] = {b.at(-0.455f, 0.1f), b.at(0, 0.1f), b.at(0.455f, 0.1f), b.at(0, -0.44f)};
    p.convex(mid, white);
    // The range spans the whole shape, from just above the lobes' top at 0.37 down to the point at
    // -0.44.
    p.shadeEnd(start, b.c.y + 0.38f * b.s, b.c.y - 0.44f * b.s, mul({1.0f, 0.42f, 0.45f, 1}, tint),
               mul({0.78f, 0.05f, 0.14f, 1}, tint));
    // Drawn after shadeEnd(), or the highlight would be recoloured red along with the rest.
    p.circle(b.at(-0.24f, 0.2f), r * 0.3f, {1, 1, 1, 0.55f * tint.a});
}

void star(UiPainter& p, const Box& b, const Color& c) {
    std::array<Vector2, 10> pts;
    // Ten points, 36 degrees apart, starting at the top; even ones are tips, odd ones the notches
    // between. The whole star sits 3% low.
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float r = (i % 2 == 0 ? 0.48f : 0.2f) * b.s;
        pts[static_cast<size_t>(i)] = {b.c.x + r * std::cos(a), b.c.y - 0.03f * b.s + r * std::sin(a)};
    }
    // The inner pentagon and a triangle per point, smoothed along the outline only.
    std::vector<std::vector<Vector2>> pieces{{pts[1], pts[3], pts[5], pts[7], pts[9]}};
    // Tip i goes with the notches on both sides; adding 9 instead of subtracting 1 keeps the index
    // from going below zero, so tip 0 gets notches 9 and 1.
    for (size_t i = 0; i < 10; i += 2) pieces.push_back({pts[(i + 9) % 10], pts[i], pts[i + 1]});
    p.solid(pieces, pts, c);
}

void restart(UiPainter& p, const Box& b, const Color& c) {
    const float r = b.s * 0.32f, w = b.s * 0.11f;
    // Runs counter-clockwise from about 112 to 423 degrees, a sweep of 311, which leaves a gap of
    // some 49 degrees near the top.
    p.arc(b.c, r, kPi * 0.62f, kPi * 2.35f, w, c);
    const float a = kPi * 0.62f;
    const Vector2 tip{b.c.x + r * std::cos(a), b.c.y + r * std::sin(a)};
    // The arrow head at the arc's open end, pointing along the turn.
    p.triangle({tip.x - 0.2f * b.s, tip.y + 0.02f * b.s}, {tip.x + 0.1f * b.s, tip.y + 0.17f * b.s},
               {tip.x + 0.08f * b.s, tip.y - 0.16f * b.s}, c);
}

void bite(UiPainter& p, const Box& b, const Color& c) {
    // Upper jaw with four teeth pointing down, lower jaw with three pointing up.
    const float w = b.s * 0.84f;
    const float x0 = b.c.x - w / 2;
    const Vector2 upper[] = {b.at(-0.42f, 0.3f), b.at(0.42f, 0.3f), b.at(0.42f, 0.16f), b.at(-0.42f, 0.16f)};
    p.convex(upper, c);
    // The teeth start at 0.17, just inside the jaw bar that ends at 0.16, so no seam shows between
    // them.
    for (int i = 0; i < 4; ++i) {
        const float l = x0 + w * static_cast<float>(i) / 4, r = x0 + w * static_cast<float>(i + 1) / 4;
        p.triangle({l, b.c.y + 0.17f * b.s}, {r, b.c.y + 0.17f * b.s}, {(l + r) / 2, b.c.y - 0.06f * b.s}, c);
    }
    const Vector2 lower[] = {b.at(-0.36f, -0.3f), b.at(0.36f, -0.3f), b.at(0.36f, -0.18f), b.at(-0.36f, -0.18f)};
    p.convex(lower, c);
    const float lw = b.s * 0.72f, lx = b.c.x - lw / 2;
    // Three teeth over 0.72 of the side put the tips at -0.24, 0 and 0.24, between the upper ones
    // at ±0.105 and ±0.315. They rise to 0.04 while the upper ones come down to -0.06, so the rows
    // interlock.
    for (int i = 0; i < 3; ++i) {
        const float l = lx + lw * static_cast<float>(i) / 3, r = lx + lw * static_cast<float>(i + 1) / 3;
        p.triangle({l, b.c.y - 0.19f * b.s}, {r, b.c.y - 0.19f * b.s}, {(l + r) / 2, b.c.y + 0.04f * b.s}, c);
    }
}

void gear(UiPainter& p, const Box& b, const Color& c) {
    const float r = b.s * 0.3f;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        // d points outwards along the tooth and n across it. The tooth narrows from a half width
        // of 0.08 to 0.064 of the side.
        const Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        const float t = b.s * 0.08f;
        const Vector2 q[] = {b.c + d * (r * 0.8f) + n * t, b.c + d * (b.s * 0.47f) + n * (t * 0.8f),
                             b.c + d * (b.s * 0.47f) - n * (t * 0.8f), b.c + d * (r * 0.8f) - n * t};
        p.convex(q, c);
    }
    // The band spans about 0.13 to 0.30 of the side: it covers the roots of the teeth at 0.24 and
    // leaves the hole in the middle open.
    p.ring(b.c, r * 0.72f, r * 0.55f, c);
}

}  // namespace

// The first matching line wins, so the order of the tests is part of the result: "pause_menu"
// gives Pause although "menu" alone gives Home. Words match anywhere in the name, whatever their
// case. None means that no word was found.
UiIcon UiSprites::iconFor(std::string_view spriteName) {
    std::string n(spriteName);
    // Going through unsigned char matters: tolower() is undefined for negative values, which bytes
    // outside ASCII can be in a plain char.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    auto has = [&](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&](const char* w) { return n.find(w) != std::string::npos; });
    };
    if (n.empty()) return UiIcon::None;
    // Longer words first where one holds another ("restart" holds "star", "replay" "play").
    if (has({"restart", "retry", "reload", "replay", "again"})) return UiIcon::Restart;
    if (has({"coin", "gold", "cash", "money", "currency"})) return UiIcon::Coin;
    if (has({"heart", "health", "life", "lives"})) return UiIcon::Heart;
    if (has({"pause"})) return UiIcon::Pause;
    if (has({"home", "menu"})) return UiIcon::Home;
    if (has({"close", "cross", "exit", "cancel"})) return UiIcon::Close;
    if (has({"clock", "timer", "time"})) return UiIcon::Clock;  // before "lock"
    if (has({"unlock", "lock"})) return UiIcon::Lock;
    if (has({"info", "help", "mission"})) return UiIcon::Info;
    if (has({"bite", "attack", "jaw", "teeth"})) return UiIcon::Bite;
    if (has({"speed", "bolt", "boost", "power"})) return UiIcon::Speed;
    if (has({"shield", "armor", "armour"})) return UiIcon::Shield;
    if (has({"invis", "eye"})) return UiIcon::Eye;
    if (has({"map"})) return UiIcon::Map;
    if (has({"music"})) return UiIcon::Music;
    if (has({"sound", "audio", "volume", "speaker"})) return UiIcon::Sound;
    if (has({"setting", "gear", "option"})) return UiIcon::Gear;
    if (has({"check", "done"})) return UiIcon::Check;  // not "tick": joystick
    if (has({"plus"})) return UiIcon::Plus;
    if (has({"star"})) return UiIcon::Star;
    if (has({"play", "resume", "next", "arrow", "start"})) return UiIcon::Play;
    // Tested before Ring so that "joystick_knob" becomes the disc and not the ring around it.
    if (has({"knob", "handle", "dot", "circle", "thumb"})) return UiIcon::Disc;
    if (has({"ring", "joystick", "stick", "pad"})) return UiIcon::Ring;
    return UiIcon::None;
}

// An icon not listed counts as not round, so a new round one has to be added here.
bool UiSprites::isRound(UiIcon icon) {
    switch (icon) {
        case UiIcon::Coin:
        case UiIcon::Clock:
        case UiIcon::Info:
        case UiIcon::Disc:
        case UiIcon::Ring:
        case UiIcon::Gear: return true;
        default: return false;
    }
}

void UiSprites::draw(UiPainter& p, UiIcon icon, const Rect& r, const Color& tint) {
    const Box b{r.center(), std::min(r.width, r.height)};
    // An empty or negative rectangle draws nothing.
    if (b.s <= 0) return;
    const Color c = tint;
    // Thin strokes stay visible on small icons: a side of 10 would give 1.1 and gets 1.5, a side
    // of 100 gives 11.
    const float stroke = std::max(1.5f, b.s * 0.11f);
    // There is no default case, so a compiler that checks switches over enums can report an icon
    // left out here.
    switch (icon) {
        case UiIcon::None: return;
        case UiIcon::Coin: coin(p, b, tint); return;
        case UiIcon::Heart: heart(p, b, tint); return;
        case UiIcon::Pause:
            // A rect starts at its bottom-left corner, so the bars cover -0.26..-0.08 and
            // 0.08..0.26, even about the centre.
            p.rect({b.c.x - 0.26f * b.s, b.c.y - 0.3f * b.s, 0.18f * b.s, 0.6f * b.s}, c, 0.05f * b.s);
            p.rect({b.c.x + 0.08f * b.s, b.c.y - 0.3f * b.s, 0.18f * b.s, 0.6f * b.s}, c, 0.05f * b.s);
            return;
        case UiIcon::Play: {
            p.triangle(b.at(-0.22f, 0.32f), b.at(0.34f, 0), b.at(-0.22f, -0.32f), c);
            return;
        }
        case UiIcon::Home: {
            p.triangle(b.at(-0.42f, 0.02f), b.at(0, 0.4f), b.at(0.42f, 0.02f), c);
            // The walls reach up to 0.04, past the roof's lower edge at 0.02, which hides the
            // joint. The door is a translucent black on top, fading with the tint's alpha.
            p.rect({b.c.x - 0.28f * b.s, b.c.y - 0.36f * b.s, 0.56f * b.s, 0.4f * b.s}, c, 0.03f * b.s);
            p.rect({b.c.x - 0.08f * b.s, b.c.y - 0.36f * b.s, 0.16f * b.s, 0.24f * b.s}, withAlpha({0, 0, 0, 1}, 0.35f * c.a),
                   0.02f * b.s);
            return;
        }
        case UiIcon::Restart: restart(p, b, c); return;
        case UiIcon::Close:
            p.line(b.at(-0.3f, -0.3f), b.at(0.3f, 0.3f), c, stroke * 1.3f);
            p.line(b.at(-0.3f, 0.3f), b.at(0.3f, -0.3f), c, stroke * 1.3f);
            return;
        case UiIcon::Star: star(p, b, mul({1.0f, 0.84f, 0.2f, 1}, tint)); return;
        case UiIcon::Lock: {
            // The shackle: up one side, over the top, down the other, as one stroke.
            std::vector<Vector2> shackle{b.at(-0.2f, -0.02f)};
            // t falls from pi to 0, left to right over the top. The arc's ends lie straight above
            // the two leg points at -0.02.
            for (int i = 0; i <= 16; ++i) {
                const float t = kPi - kPi * static_cast<float>(i) / 16;
                shackle.push_back({b.c.x + 0.2f * b.s * std::cos(t), b.c.y + 0.1f * b.s + 0.2f * b.s * std::sin(t)});
            }
            shackle.push_back(b.at(0.2f, -0.02f));
            p.polyline(shackle, c, stroke);
            // The body's top at 0.04 covers the open ends of the shackle, so it has to come after
            // it; the keyhole then goes on the body.
            p.rect({b.c.x - 0.32f * b.s, b.c.y - 0.42f * b.s, 0.64f * b.s, 0.46f * b.s}, c, 0.08f * b.s);
            p.circle(b.at(0, -0.2f), 0.06f * b.s, withAlpha({0, 0, 0, 1}, 0.4f * c.a));
            return;
        }
        case UiIcon::Clock:
            p.ring(b.c, 0.4f * b.s, stroke, c);
            p.line(b.c, b.at(0, 0.27f), c, stroke);
            p.line(b.c, b.at(0.18f, -0.08f), c, stroke);
            return;
        case UiIcon::Info:
            p.ring(b.c, 0.42f * b.s, stroke * 0.8f, c);
            p.circle(b.at(0, 0.2f), 0.07f * b.s, c);
            // The bar ends at 0.08 and the dot starts at 0.13, which keeps them apart.
            p.rect({b.c.x - 0.055f * b.s, b.c.y - 0.26f * b.s, 0.11f * b.s, 0.34f * b.s}, c, 0.03f * b.s);
            return;
        case UiIcon::Bite: bite(p, b, c); return;
        case UiIcon::Speed: {
            const Vector2 a = b.at(0.14f, 0.48f), bl = b.at(-0.26f, -0.02f), cc = b.at(0, -0.02f), d = b.at(-0.14f, -0.48f),
                          e = b.at(0.26f, 0.06f), f = b.at(0.04f, 0.06f);
            const Vector2 outline[] = {a, bl, cc, d, e, f};
            // The outline bends inwards at cc and f. Cutting from one to the other leaves two
            // convex quads, as solid() needs.
            p.solid({{a, bl, cc, f}, {cc, d, e, f}}, outline, mul({1.0f, 0.9f, 0.3f, 1}, tint));
            return;
        }
        case UiIcon::Shield: {
            const Vector2 pts[] = {b.at(-0.36f, 0.34f), b.at(0, 0.44f), b.at(0.36f, 0.34f), b.at(0.32f, -0.06f),
                                   b.at(0, -0.44f), b.at(-0.32f, -0.06f)};
            // All six corners bend the same way, so a single convex fill is enough.
            p.convex(pts, c);
            return;
        }
        case UiIcon::Eye:
            // A full-turn pie serves as the ellipse, since circle() takes a single radius.
            p.pie(b.c, {0.44f * b.s, 0.26f * b.s}, 0, 2 * kPi, c);
            p.circle(b.c, 0.16f * b.s, withAlpha({0.1f, 0.15f, 0.2f, 1}, c.a));
            p.circle(b.at(0.05f, 0.05f), 0.05f * b.s, c);
            return;
        case UiIcon::Map: {
            const float xs[] = {-0.42f, -0.14f, 0.14f, 0.42f};
            for (int i = 0; i < 3; ++i) {
                // The sign alternates so that neighbouring panels share an edge: panel 0 ends at
                // 0.29 and -0.39 where panel 1 begins. This gives the zigzag of a folded sheet,
                // with the middle panel fainter.
                const float up = i % 2 == 0 ? 0.05f : -0.05f;
                const Vector2 q[] = {b.at(xs[i], 0.34f + up), b.at(xs[i + 1], 0.34f - up), b.at(xs[i + 1], -0.34f - up),
                                     b.at(xs[i], -0.34f + up)};
                p.convex(q, withAlpha(c, i == 1 ? 0.8f : 1.0f));
            }
            return;
        }
        case UiIcon::Sound: {
            p.rect({b.c.x - 0.38f * b.s, b.c.y - 0.12f * b.s, 0.16f * b.s, 0.24f * b.s}, c);
            // The cone starts at -0.24, inside the box that ends at -0.22, so the two join without
            // a gap.
            const Vector2 cone[] = {b.at(-0.24f, 0.12f), b.at(0.02f, 0.34f), b.at(0.02f, -0.34f), b.at(-0.24f, -0.12f)};
            p.convex(cone, c);
            p.arc(b.at(0.02f, 0), 0.18f * b.s, -kPi / 4, kPi / 4, stroke * 0.8f, c);
            p.arc(b.at(0.02f, 0), 0.32f * b.s, -kPi / 4, kPi / 4, stroke * 0.8f, c);
            return;
        }
        case UiIcon::Music:
            p.circle(b.at(-0.16f, -0.26f), 0.13f * b.s, c);
            // The stem stands just inside the note head's right edge at -0.03.
            p.line(b.at(-0.04f, -0.26f), b.at(-0.04f, 0.36f), c, stroke * 0.8f);
            p.line(b.at(-0.04f, 0.36f), b.at(0.24f, 0.2f), c, stroke * 0.9f);
            return;
        case UiIcon::Gear: gear(p, b, c); return;
        case UiIcon::Check: {
            const Vector2 pts[] = {b.at(-0.32f, 0.02f), b.at(-0.1f, -0.22f), b.at(0.34f, 0.26f)};
            // One polyline instead of two lines, so the bend is joined.
            p.polyline(pts, c, stroke * 1.2f);
            return;
        }
        case UiIcon::Plus:
            p.rect({b.c.x - 0.34f * b.s, b.c.y - 0.07f * b.s, 0.68f * b.s, 0.14f * b.s}, c, 0.03f * b.s);
            p.rect({b.c.x - 0.07f * b.s, b.c.y - 0.34f * b.s, 0.14f * b.s, 0.68f * b.s}, c, 0.03f * b.s);
            return;
        case UiIcon::Disc:
            // The shadow is slightly larger and lower than the disc drawn over it, so it shows
            // mainly below.
            p.circle(b.at(0, -0.03f), 0.47f * b.s, withAlpha({0, 0, 0, 1}, 0.25f * c.a));
            p.gradientCircle(b.c, 0.45f * b.s, c, mul({0.78f, 0.8f, 0.84f, 1}, c));
            return;
        case UiIcon::Ring:
            p.circle(b.c, 0.46f * b.s, withAlpha({0, 0, 0, 1}, 0.22f * c.a));
            // At least 2 pixels wide: a side of 40 would give 1.6, a side of 100 gives 4.
            p.ring(b.c, 0.44f * b.s, std::max(2.0f, b.s * 0.04f), withAlpha(c, 0.85f));
            return;
    }
}

}  // namespace sj
