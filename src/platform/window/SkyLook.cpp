/*
 * Turns a sky material into one matching set of colours. The zenith, horizon and ground are chosen
 * first, from fixed midday values, averaged bands of a panorama or a plain tint; finish() then
 * derives ambient light and fog from them, so it has to run last.
 */
#include "platform/window/SkyLook.h"

#include <algorithm>

#include "platform/media/Material.h"

namespace sj {
namespace {

Rgb mix(const Rgb& a, const Rgb& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb scale(const Rgb& a, float s) { return {a.r * s, a.g * s, a.b * s}; }
float luma(const Rgb& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// The average colour of a band of rows of the picture, rows given from the bottom, 0..1.
Rgb bandAverage(const Texture2D& t, float from, float to) {
    const int h = t.height(), w = t.width();
    int y0 = std::clamp(static_cast<int>(from * static_cast<float>(h)), 0, h - 1);
    // Keeps at least one row in the band: with h = 3, 0.48 and 0.56 both land on row 1, and y1 is
    // pushed to 2.
    int y1 = std::clamp(static_cast<int>(to * static_cast<float>(h)), y0 + 1, h);
    Rgb sum;
    int n = 0;
    // Samples about 32 columns: a picture 1024 wide is read at every 32nd pixel.
    const int step = std::max(1, w / 32);
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w; x += step) {
            Color c = t.GetPixel(x, y);
            sum.r += c.r;
            sum.g += c.g;
            sum.b += c.b;
            ++n;
        }
    return n ? scale(sum, 1.0f / static_cast<float>(n)) : Rgb{};
}

void finish(SkyLook& s) {
    s.skyAmbient = scale(mix(s.zenith, s.horizon, 0.5f), 0.75f);
    s.groundAmbient = scale(mix(s.ground, Rgb{0.55f, 0.45f, 0.35f}, 0.5f), 0.45f);
    s.fog = s.horizon;
}

}  // namespace

SkyLook SkyLook::midday() {
    SkyLook s;
    s.zenith = {0.16f, 0.42f, 0.86f};
    s.horizon = {0.66f, 0.82f, 0.95f};
    s.ground = {0.42f, 0.50f, 0.55f};
    finish(s);
    return s;
}

SkyLook SkyLook::fromMaterial(const Material* sky) {
    if (!sky) return midday();
    SkyLook s;
    const Rgb tint{sky->color.r, sky->color.g, sky->color.b};
    const auto* tex = sky->mainTexture.get();
    if (tex && tex->width() > 0 && tex->height() > 0) {
        s.textured = true;
        s.tint = tint;
        auto tinted = [&](Rgb c) { return Rgb{c.r * tint.r, c.g * tint.g, c.b * tint.b}; };
        s.zenith = tinted(bandAverage(*tex, 0.85f, 1.0f));
        s.horizon = tinted(bandAverage(*tex, 0.48f, 0.56f));
        s.ground = tinted(bandAverage(*tex, 0.0f, 0.3f));
        s.clouds = 0;
    } else {
        // The material's colour is the sky overhead; the horizon is a paler, hazier
        // version of it, and a dark sky (night) gets no clouds.
        s.zenith = tint;
        // A tint of luma 0.5 is mixed by 0.44; black is held at the lower bound and mixed by about
        // 0.14.
        s.horizon = mix(tint, Rgb{1, 0.97f, 0.92f}, 0.55f * std::clamp(luma(tint) * 1.6f, 0.25f, 1.0f));
        s.ground = scale(s.horizon, 0.6f);
        // Zero up to luma 0.1, half at 0.3 and full from 0.5.
        s.clouds = std::clamp((luma(tint) - 0.1f) * 2.5f, 0.0f, 1.0f);
    }
    finish(s);
    return s;
}

}  // namespace sj
