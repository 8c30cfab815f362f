/*
 * Paints the game's textures in code, each found by its recipe name in one table. An entry
 * combines a colour function of u and v with a default size, and paint evaluates that function at
 * every pixel centre; the street entry hands over to its own painter instead. Because colours
 * depend on u and v and not on pixel counts, a texture that already has a size can be painted at
 * that size. Animal and human skins are divided into columns along u, which have to agree with the
 * atlas the body meshes map into.
 */
#include "art/MeshTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "art/MeshAtlas.h"
#include "art/MeshStreet.h"
#include "art/MeshBuilder.h"
#include "platform/media/Texture2D.h"

namespace sj {
namespace {

// A colour without alpha. Nothing here limits the channels to 1, so brightening can exceed it, as
// 1.0 * 1.12 does on the coin.
struct C {
    float r, g, b;
};
// Does not clamp t: values outside 0..1 would overshoot both colours, so callers keep it in range.
C mix(C a, C b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
C mul(C a, float s) { return {a.r * s, a.g * s, a.b * s}; }
// Also lands in 0..1 for negative input, where fmod would keep the sign: -0.25 gives 0.75.
float fract(float x) { return x - std::floor(x); }
float smooth(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
bool inside(const UvRect& r, float u) { return u >= r.u0 - 0.005f && u <= r.u1 + 0.005f; }

using Painter = std::function<C(float u, float v)>;

// The narrow columns every animal skin shares.
C animalColumns(float u, float v, C eye, const Painter& skin) {
    // Stretches the skin column to the full 0..1, so the skin painters need not know its width.
    // The 0.01 beyond its edge repeats the last colour, which keeps filtering from picking up the
    // mouth. The tests below run left to right, each relying on the ones before it having failed.
    if (u < atlas::kSkin.u1 + 0.01f) return skin(std::min(u / atlas::kSkin.u1, 1.0f), v);
    if (u < 0.845f) return {0.78f, 0.38f, 0.40f};  // mouth
    if (u < 0.895f) return eye;
    if (u < 0.945f) return {0.96f, 0.94f, 0.86f};  // teeth, antlers
    return {0.07f, 0.06f, 0.05f};
}

Painter crocodile(C back, C flank, C belly, int seed) {
    // Captures by value, because the returned painter is used after this call has ended.
    return [=](float u, float v) {
        // Scales: a grid of cells, darker at their edges; big ridged scutes on the back,
        // rectangular plates under the belly, and dark bands across the tail.
        const float su = u * 46, sv = v * 14;
        // Every second row is shifted by half a cell, so the scales lie like bricks.
        const float cu = fract(su + (static_cast<int>(std::floor(sv)) % 2) * 0.5f), cv = fract(sv);
        // Distance to the nearest cell edge, from 0 at the edge to 0.5 in the middle. The shading
        // below reaches full brightness at 0.16, which leaves a thin dark outline.
        const float edge = std::min(std::min(cu, 1 - cu), std::min(cv, 1 - cv));
        // v runs from belly to back. The second blend stays at the flank colour up to 0.4, so it
        // takes over at 0.3 almost where the first one has arrived.
        C c = v < 0.3f ? mix(belly, flank, smooth(0.18f, 0.32f, v)) : mix(flank, back, smooth(0.4f, 0.85f, v));
        const float n = artFbm(u * 30, v * 8, 3, seed);
        c = mul(c, 0.82f + 0.36f * n);
        c = mul(c, 0.72f + 0.28f * smooth(0.0f, 0.16f, edge));
        if (v > 0.78f) {
            // A triangle wave: 1 in the middle of a ridge and 0 between two. Squared, it changes
            // brightness from 0.8 up to 1.15.
            const float bump = 1 - std::fabs(fract(u * 30) - 0.5f) * 2;
            c = mul(c, 0.8f + 0.35f * bump * bump);
        }
        if (u < 0.45f && v > 0.3f) {
            // Adding the noise to the sine's angle makes the bands uneven in width and spacing.
            const float band = smooth(0.55f, 0.7f, std::sin(u * 95 + n * 3) * 0.5f + 0.5f);
            c = mul(c, 1 - 0.35f * band);
        }
        return c;
    };
}

Painter tiger() {
    return [](float u, float v) {
        C c = mix(C{0.95f, 0.93f, 0.86f}, C{0.93f, 0.52f, 0.13f}, smooth(0.22f, 0.36f, v));
        const float n = artFbm(u * 12, v * 6, 3, 7);
        const float stripe = std::sin(u * 72 + n * 5 + v * 2.5f);
        // The threshold falls from about 0.78 at the belly to 0.55 at the back, so stripes start
        // thin and widen upwards.
        if (v > 0.24f && stripe > 0.55f + 0.3f * (1 - v)) c = {0.08f, 0.06f, 0.05f};
        return mul(c, 0.9f + 0.2f * artNoise(u * 90, v * 40, 3));
    };
}

Painter lion() {
    return [](float u, float v) {
        C c = mix(C{0.93f, 0.82f, 0.62f}, C{0.80f, 0.60f, 0.32f}, smooth(0.2f, 0.4f, v));
        // Replaces the coat colour outright above v = 0.86 with a mix of two dark browns.
        if (v > 0.86f) c = mix(C{0.55f, 0.32f, 0.12f}, C{0.36f, 0.2f, 0.08f}, artFbm(u * 40, v * 30, 3, 2));
        return mul(c, 0.88f + 0.22f * artFbm(u * 50, v * 20, 3, 5));
    };
}

Painter deer(bool spotted) {
    return [spotted](float u, float v) {
        C c = mix(C{0.95f, 0.92f, 0.86f}, spotted ? C{0.62f, 0.38f, 0.18f} : C{0.52f, 0.44f, 0.36f}, smooth(0.2f, 0.34f, v));
        if (spotted && v > 0.55f) {
            // Each column of cells is shifted by a further 0.37 of a cell, so the spots do not
            // line up in rows.
            const float cu = fract(u * 34), cv = fract(v * 9 + std::floor(u * 34) * 0.37f);
            // The v term counts half, which makes a spot taller than wide within its cell: it
            // reaches about 0.19 of a cell along u and 0.26 along v.
            const float d = (cu - 0.5f) * (cu - 0.5f) + (cv - 0.5f) * (cv - 0.5f) * 0.5f;
            if (d < 0.035f) c = {0.96f, 0.93f, 0.85f};
        }
        if (v > 0.9f) c = mul(c, 0.75f);  // darker along the spine
        return mul(c, 0.9f + 0.2f * artFbm(u * 40, v * 16, 3, 11));
    };
}

struct Outfit {
    // The recipes fill these by position, so a change of order would swap colours without a
    // compile error.
    C skin, shirt, trousers, hair, shoes;
    int shirtPattern;  // 0 plain, 1 stripes, 2 flowers, 3 bare (skin)
};

C person(float u, float v, const Outfit& o) {
    using namespace atlas;
    const float grain = 0.92f + 0.16f * artNoise(u * 120, v * 60, 13);
    // inside accepts a little beyond the face column; the second test stops that margin from
    // spreading skin over the start of the shirt.
    if (inside(kFace, u) && u < kShirt.u0) return mul(o.skin, 0.97f + 0.05f * v);
    if (u < kTrousers.u0) {
        C c = o.shirt;
        // Sixteen bands along v, every other one white.
        if (o.shirtPattern == 1 && std::fmod(v * 16, 2.0f) < 1) c = {0.96f, 0.96f, 0.96f};
        if (o.shirtPattern == 2) {
            // Distance to the centre of a cell, with alternate columns moved by half a cell, so
            // the dots are staggered.
            const float d = std::hypot(fract(u * 60) - 0.5f, fract(v * 12 + std::floor(u * 60) * 0.5f) - 0.5f);
            if (d < 0.22f) c = {1.0f, 0.95f, 0.75f};
        }
        // Bare overrides the shirt colour, so that colour has no effect for this pattern.
        if (o.shirtPattern == 3) c = o.skin;
        return mul(c, grain);
    }
    if (u < kHair.u0) return mul(o.trousers, grain);
    if (u < kShoes.u0) return mul(o.hair, 0.85f + 0.3f * artNoise(u * 200, v * 20, 17));
    if (u < 0.78f) return o.shoes;
    // From here the column limits match those in animalColumns; move one and the other has to move
    // with it.
    if (u < 0.845f) return {0.75f, 0.35f, 0.35f};
    if (u < 0.895f) return {0.15f, 0.1f, 0.08f};
    if (u < 0.945f) return {0.96f, 0.96f, 0.94f};
    return {0.06f, 0.05f, 0.05f};
}

void paint(Texture2D& t, int w, int h, const std::function<C(float, float)>& f, float alpha = 1) {
    // w and h are used only when the texture has no size yet. The replacement takes over the name
    // alone.
    if (t.width() == 0 || t.height() == 0) t = Texture2D(w, h, t.name);
    const int tw = t.width(), th = t.height();
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(tw);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(th);
            const C c = f(u, v);
            t.SetPixel(x, y, {c.r, c.g, c.b, alpha});
        }
    t.Apply();
}

using Recipe = std::function<void(Texture2D&)>;

const std::map<std::string_view, Recipe>& recipes() {
    // Built on first use and kept for the whole run. The keys are views of string literals, so
    // they stay valid, and the map keeps them sorted by name.
    static const std::map<std::string_view, Recipe> r = {
        {"croc_green", [](Texture2D& t) {
             // The painter is made once and copied into the colour function, so it does not have
             // to be set up again for every pixel.
             auto s = crocodile({0.14f, 0.22f, 0.08f}, {0.33f, 0.42f, 0.15f}, {0.86f, 0.80f, 0.55f}, 1);
             paint(t, 256, 128, [s](float u, float v) { return animalColumns(u, v, {0.85f, 0.72f, 0.18f}, s); });
         }},
        {"croc_brown", [](Texture2D& t) {
             auto s = crocodile({0.2f, 0.14f, 0.08f}, {0.42f, 0.3f, 0.16f}, {0.82f, 0.7f, 0.5f}, 2);
             paint(t, 256, 128, [s](float u, float v) { return animalColumns(u, v, {0.8f, 0.55f, 0.15f}, s); });
         }},
        {"croc_albino", [](Texture2D& t) {
             auto s = crocodile({0.82f, 0.8f, 0.72f}, {0.9f, 0.88f, 0.8f}, {0.98f, 0.92f, 0.86f}, 3);
             paint(t, 256, 128, [s](float u, float v) { return animalColumns(u, v, {0.85f, 0.3f, 0.3f}, s); });
         }},
        {"tiger", [](Texture2D& t) { paint(t, 256, 128, [](float u, float v) { return animalColumns(u, v, {0.75f, 0.8f, 0.2f}, tiger()); }); }},
        {"lion", [](Texture2D& t) { paint(t, 256, 128, [](float u, float v) { return animalColumns(u, v, {0.8f, 0.6f, 0.2f}, lion()); }); }},
        {"deer_spotted", [](Texture2D& t) { paint(t, 256, 128, [](float u, float v) { return animalColumns(u, v, {0.12f, 0.08f, 0.05f}, deer(true)); }); }},
        {"deer_plain", [](Texture2D& t) { paint(t, 256, 128, [](float u, float v) { return animalColumns(u, v, {0.12f, 0.08f, 0.05f}, deer(false)); }); }},
        {"human_tourist", [](Texture2D& t) {
             Outfit o{{0.96f, 0.78f, 0.64f}, {0.85f, 0.2f, 0.25f}, {0.78f, 0.68f, 0.48f}, {0.55f, 0.38f, 0.2f}, {0.3f, 0.2f, 0.15f}, 2};
             paint(t, 128, 64, [o](float u, float v) { return person(u, v, o); });
         }},
        {"human_lifeguard", [](Texture2D& t) {
             Outfit o{{0.85f, 0.62f, 0.45f}, {0.98f, 0.82f, 0.12f}, {0.85f, 0.12f, 0.1f}, {0.12f, 0.08f, 0.05f}, {0.9f, 0.9f, 0.9f}, 0};
             paint(t, 128, 64, [o](float u, float v) { return person(u, v, o); });
         }},
        {"human_local", [](Texture2D& t) {
             Outfit o{{0.45f, 0.3f, 0.2f}, {0.2f, 0.35f, 0.75f}, {0.18f, 0.2f, 0.28f}, {0.05f, 0.04f, 0.04f}, {0.15f, 0.12f, 0.1f}, 1};
             paint(t, 128, 64, [o](float u, float v) { return person(u, v, o); });
         }},
        {"human_swimmer", [](Texture2D& t) {
             // Pattern 3 shows skin in place of the shirt, and the shoe colour repeats the skin
             // colour, so this figure appears barefoot.
             Outfit o{{0.92f, 0.72f, 0.56f}, {0.2f, 0.6f, 0.8f}, {0.1f, 0.45f, 0.85f}, {0.85f, 0.7f, 0.35f}, {0.92f, 0.72f, 0.56f}, 3};
             paint(t, 128, 64, [o](float u, float v) { return person(u, v, o); });
         }},
        {"sand", [](Texture2D& t) {
             paint(t, 256, 256, [](float u, float v) {
                 const float n = artFbm(u * 16, v * 16, 4, 3);
                 // 22 whole waves fit along v; the noise shifts them so the ripples bend.
                 const float ripple = std::sin((v * 22 + n * 3) * 6.2831853f) * 0.5f + 0.5f;
                 C c = mix(C{0.86f, 0.74f, 0.52f}, C{0.97f, 0.89f, 0.68f}, n);
                 c = mul(c, 0.93f + 0.07f * ripple);
                 // Multiplying by 977, more than the 256 rows, gives every pixel of a 256 x 256
                 // picture its own number, and so its own grain.
                 return mul(c, 0.94f + 0.1f * artHash(static_cast<int>(u * 256) * 977 + static_cast<int>(v * 256), 4));
             });
         }},
        {"grass", [](Texture2D& t) {
             paint(t, 128, 128, [](float u, float v) {
                 const float n = artFbm(u * 10, v * 10, 4, 8);
                 C c = mix(C{0.3f, 0.42f, 0.14f}, C{0.5f, 0.58f, 0.26f}, n);
                 return mul(c, 0.85f + 0.3f * artNoise(u * 120, v * 40, 2));
             });
         }},
        {"rock", [](Texture2D& t) {
             paint(t, 128, 128, [](float u, float v) {
                 const float n = artFbm(u * 8, v * 8, 5, 19);
                 C c = mix(C{0.36f, 0.34f, 0.32f}, C{0.62f, 0.58f, 0.52f}, n);
                 // Only places where the noise is within 0.02 of 0.5 are darkened. They form thin
                 // winding lines that look like cracks.
                 if (std::fabs(artNoise(u * 6, v * 6, 23) - 0.5f) < 0.02f) c = mul(c, 0.6f);
                 return c;
             });
         }},
        {"palm", [](Texture2D& t) {
             paint(t, 128, 128, [](float u, float v) {
                 // The trunk maps up to u = 0.45 and the fronds start at 0.5, so this limit
                 // between them leaves each a margin for filtering.
                 if (u < 0.47f) {
                     const float ring = fract(v * 10);
                     C c = mix(C{0.62f, 0.5f, 0.36f}, C{0.78f, 0.66f, 0.5f}, artNoise(u * 40, v * 30, 5));
                     return mul(c, ring < 0.18f ? 0.72f : 1.0f);
                 }
                 const float x = (u - 0.5f) / 0.5f;  // across the frond
                 const float rib = std::fabs(x - 0.5f);
                 C c = mix(C{0.16f, 0.45f, 0.1f}, C{0.4f, 0.68f, 0.2f}, v * 0.6f + artNoise(u * 60, v * 8, 6) * 0.4f);
                 if (rib < 0.04f) c = {0.6f, 0.7f, 0.3f};
                 // Adding the distance from the rib tilts the dark lines to both sides of it, so
                 // they form a row of V shapes.
                 if (std::fmod(v * 30 + rib * 4, 1.0f) < 0.12f) c = mul(c, 0.78f);
                 return c;
             });
         }},
        {"hut", [](Texture2D& t) {
             paint(t, 128, 128, [](float u, float v) {
                 // buildHut takes its doorway and window from this small dark corner. It lies
                 // inside the plank half, so it has to be tested first.
                 if (u < 0.06f && v < 0.06f) return C{0.12f, 0.08f, 0.05f};
                 if (u < 0.5f) {
                     const float plank = fract(v * 8);
                     C c = mix(C{0.52f, 0.34f, 0.2f}, C{0.68f, 0.48f, 0.3f}, artNoise(u * 6, v * 60, 9));
                     return mul(c, plank < 0.08f ? 0.55f : 1.0f);
                 }
                 const float strand = artNoise(u * 160, v * 6, 10);
                 return mix(C{0.72f, 0.58f, 0.3f}, C{0.92f, 0.8f, 0.48f}, strand);
             });
         }},
        {"city", [](Texture2D& t) {
             paint(t, 256, 256, [](float u, float v) {
                 const float cu = fract(u * 4), cv = fract(v * 4);
                 // Numbers the 4 x 4 windows 0 to 15, so one hash decides for a whole window
                 // whether it is lit.
                 const int cell = static_cast<int>(u * 4) + 4 * static_cast<int>(v * 4);
                 const bool window = cu > 0.2f && cu < 0.8f && cv > 0.3f && cv < 0.85f;
                 if (!window) return mul(C{0.82f, 0.76f, 0.66f}, 0.9f + 0.1f * artNoise(u * 64, v * 64, 12));
                 const bool lit = artHash(cell, 14) > 0.7f;
                 C glass = lit ? C{0.95f, 0.85f, 0.55f} : mix(C{0.25f, 0.38f, 0.5f}, C{0.55f, 0.7f, 0.82f}, cv);
                 // The narrow grey band in the middle of the cell is the window's upright bar; it
                 // crosses lit and dark panes alike.
                 return (cu > 0.48f && cu < 0.52f) ? C{0.3f, 0.3f, 0.3f} : glass;
             });
         }},
        {"boat", [](Texture2D& t) {
             paint(t, 128, 128, [](float u, float v) {
                 // Above 0.55 is wood, where buildBoat maps the benches and the oar at 0.6 to 0.7.
                 // The hull uses only 0 to 0.5 and gets the paint below.
                 if (v > 0.55f) return mix(C{0.5f, 0.32f, 0.18f}, C{0.64f, 0.44f, 0.26f}, artNoise(u * 10, v * 80, 3));
                 if (v > 0.42f) return C{0.1f, 0.32f, 0.7f};
                 if (v > 0.39f) return C{0.9f, 0.15f, 0.12f};
                 return mul(C{0.95f, 0.95f, 0.92f}, 0.92f + 0.08f * artNoise(u * 40, v * 40, 4));
             });
         }},
        {"coin", [](Texture2D& t) {
             paint(t, 128, 128, [](float u, float v) {
                 const float x = u - 0.5f, y = v - 0.5f;
                 // Scaled so that 1 is the circle touching the picture's edges, which is where
                 // buildCoin puts the rim of the face.
                 const float radius = std::sqrt(x * x + y * y) * 2;
                 const float a = std::atan2(y, x);
                 C gold = mix(C{0.85f, 0.6f, 0.1f}, C{1.0f, 0.88f, 0.35f}, 0.5f + 0.5f * (x - y));
                 if (radius > 0.82f) gold = mul(gold, 0.78f);
                 // The star's outline as a radius per angle: it swings between 0.12 and 0.44 five
                 // times a turn, which makes five points.
                 const float star = 0.28f + 0.16f * std::cos(a * 5);
                 if (radius < star) gold = mul(gold, 1.12f);
                 if (std::fabs(radius - 0.7f) < 0.03f) gold = mul(gold, 0.7f);
                 return gold;
             });
         }},
        {"water", [](Texture2D& t) {
             paint(t, 128, 128, [](float u, float v) {
                 const float n = artFbm(u * 8, v * 8, 4, 15);
                 return mix(C{0.86f, 0.92f, 0.95f}, C{1.0f, 1.0f, 1.0f}, n);
             });
         }},
        {"street", &paintStreetTexture},
        {"white", [](Texture2D& t) { paint(t, 4, 4, [](float, float) { return C{1, 1, 1}; }); }},
        {"sky_sunset", [](Texture2D& t) {
             // A panorama: bottom row below the horizon, top row overhead.
             paint(t, 256, 128, [](float u, float v) {
                 // The product of two bell curves gives a soft glow around u = 0.3, v = 0.52, just
                 // over the horizon.
                 const float sun = std::exp(-std::pow((u - 0.3f) * 7, 2.0f)) * std::exp(-std::pow((v - 0.52f) * 9, 2.0f));
                 // The two gradients meet at v = 0.5 in nearly the same orange, so the horizon
                 // shows no hard line.
                 C c = v < 0.5f ? mix(C{0.18f, 0.12f, 0.22f}, C{0.95f, 0.5f, 0.3f}, smooth(0.25f, 0.5f, v))
                                : mix(C{0.98f, 0.55f, 0.28f}, C{0.2f, 0.2f, 0.45f}, smooth(0.5f, 0.95f, v));
                 // The second factor is zero up to v = 0.52, so no cloud appears below the
                 // horizon.
                 const float cloud = smooth(0.55f, 0.75f, artFbm(u * 10, v * 3, 4, 27)) * smooth(0.52f, 0.7f, v);
                 c = mix(c, C{0.98f, 0.7f, 0.55f}, cloud * 0.6f);
                 // Mixed in last, so the sun shines over the clouds. The limit keeps its bright
                 // core at the full sun colour and not beyond.
                 return mix(c, C{1.0f, 0.9f, 0.6f}, std::min(1.0f, sun * 1.5f));
             });
         }},
    };
    return r;
}

}  // namespace

// Returns false for an unknown recipe and leaves the texture as it was.
bool paintTexture(Texture2D& texture, std::string_view recipe) {
    auto it = recipes().find(recipe);
    if (it == recipes().end()) return false;
    it->second(texture);
    // Set after painting, because an empty texture is replaced during it and a recipe set earlier
    // would be lost. The copy is the texture's own, so the caller's view may end.
    texture.recipe = std::string(recipe);
    return true;
}

// Collected once from the table, so the names come in sorted order and the returned reference
// stays valid between calls.
const std::vector<std::string_view>& textureRecipes() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const auto& [name, r] : recipes()) n.push_back(name);
        return n;
    }();
    return names;
}

}  // namespace sj
