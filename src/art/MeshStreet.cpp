/*
 * Builds the street, car and island meshes and paints the one picture they share. The picture is
 * split into eight equal columns, one per material, and the Column values link both halves: the
 * builders turn them into texture rectangles through column, and the painter switches on the same
 * values. Within a builder, shapes go into a local MeshBuilder, and finish then writes them to the
 * caller's mesh. The painter can run before or after the builders, since they share only the
 * column layout.
 */
#include "art/MeshStreet.h"

#include <algorithm>
#include <cmath>

#include "art/MeshBuilder.h"
#include "platform/media/Mesh.h"
#include "platform/media/Texture2D.h"

namespace sj {
namespace {

constexpr float kPi = 3.14159265358979f;

// Columns of the "street" picture, each an eighth of its width.
UvRect column(int i) {
    const float u0 = static_cast<float>(i) * 0.125f;
    // Leaves 0.01 free on both sides, so that texture filtering does not pull in the neighbouring
    // material. Column 3 covers 0.375 to 0.5 and gives 0.385 to 0.49.
    return {u0 + 0.01f, 0.01f, u0 + 0.115f, 0.99f};
}
// The values are positions in the picture, so they have to stay within 0..7.
enum Column { kAsphalt = 0, kPaint = 1, kKerb = 2, kCarPaint = 3, kGlass = 4, kTyre = 5, kSand = 6, kGrass = 7 };

void finish(MeshBuilder& b, Mesh& mesh, const char* recipe) {
    b.build(mesh);
    mesh.recipe = recipe;
}

// A flat rectangle facing up, x0..x1 by z0..z1 at height y.
void flat(MeshBuilder& b, float x0, float x1, float z0, float z1, float y, const UvRect& uv) {
    const Vector3 up = Vector3::up();
    const int a = b.vertex({x0, y, z0}, up, uv.at(0, 0));
    const int c = b.vertex({x0, y, z1}, up, uv.at(0, 1));
    const int d = b.vertex({x1, y, z1}, up, uv.at(1, 1));
    const int e = b.vertex({x1, y, z0}, up, uv.at(1, 0));
    b.quad(a, c, d, e);
}

}  // namespace

// The first dash starts 1.5 m from one end and the last stops 1.5 m from the other, so segments
// laid end to end keep the 3 m gap across the joint.
void buildStreet(Mesh& mesh) {
    MeshBuilder b;
    // The asphalt lies at 0.02 and the paint at 0.03; at equal heights the two would flicker
    // through each other.
    flat(b, -5, 5, -15, 15, 0.02f, column(kAsphalt));
    // The dashed centre line: 3 m of paint, 3 m of gap.
    for (float z = -13.5f; z < 15; z += 6) flat(b, -0.12f, 0.12f, z, z + 3, 0.03f, column(kPaint));
    // Edge lines, then the kerbs and the pavements on both sides.
    for (float side : {-1.0f, 1.0f}) {
        const float edge = side * 4.6f;
        // On the left the line runs from -4.6 to -4.75, so min and max put the smaller x first, as
        // flat expects for its corner order.
        flat(b, std::min(edge, edge + side * 0.15f), std::max(edge, edge + side * 0.15f), -15, 15, 0.03f,
             column(kPaint));
        // The kerb covers x from 5.0 to 6.2 with its top at 0.18. The pavement covers 5.0 to 7.0
        // at 0.16, so the kerb stands 2 cm above it.
        b.box({side * 5.6f, 0.09f, 0}, {1.2f, 0.18f, 30}, column(kKerb));
        b.box({side * 6.0f, 0.08f, 0}, {2.0f, 0.16f, 30}, column(kKerb));
    }
    finish(b, mesh, "street");
}

void buildCar(Mesh& mesh) {
    MeshBuilder b;
    b.box({0, 0.6f, 0}, {1.8f, 0.6f, 4.0f}, column(kCarPaint));       // body
    // The cabin starts at 0.875, inside the body that ends at 0.9, and the roof overlaps the cabin
    // in the same way, so no seam opens between the boxes.
    b.box({0, 1.15f, -0.2f}, {1.6f, 0.55f, 2.2f}, column(kGlass));     // cabin and windows
    b.box({0, 1.45f, -0.2f}, {1.5f, 0.06f, 2.0f}, column(kCarPaint));  // roof
    b.box({0, 0.62f, 2.02f}, {1.6f, 0.25f, 0.06f}, column(kPaint));    // headlights
    // Axle height equals wheel radius, 0.35, so the tyres just touch y = 0. Each wheel ends at x =
    // 0.97, a little outside the body's 0.9.
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.3f, 1.3f}) b.tube({x - 0.12f, 0.35f, z}, {x + 0.12f, 0.35f, z}, 0.35f, 0.35f, 10, column(kTyre));
    finish(b, mesh, "car");
}

void buildIsland(Mesh& mesh) {
    MeshBuilder b;
    // Rings from the middle out: grass on the flat top, sand from the shore's start.
    struct Ring {
        float r, y;
        Column look;
    };
    // Ordered from the centre outwards. The first radius is 0, so the inner corners of that band
    // fall together and its quads become triangles.
    constexpr Ring rings[] = {{0.0f, 0.06f, kGrass}, {0.5f, 0.06f, kGrass}, {0.8f, 0.05f, kSand},
                              {0.9f, 0.05f, kSand},  {1.0f, -0.35f, kSand}, {1.1f, -1.0f, kSand}};
    constexpr int kSegments = 48;
    for (size_t i = 0; i + 1 < std::size(rings); ++i) {
        const Ring& in = rings[i];
        const Ring& out = rings[i + 1];
        // A band takes the look of its outer ring, so grass ends at 0.5 and sand begins right
        // there, on the slight slope to 0.8.
        const UvRect uv = column(out.look);
        for (int s = 0; s < kSegments; ++s) {
            const float a0 = static_cast<float>(s) / kSegments * 2 * kPi;
            const float a1 = static_cast<float>(s + 1) / kSegments * 2 * kPi;
            // A gentle wobble keeps the shore from looking turned on a lathe.
            auto wob = [](float a) { return 1.0f + 0.04f * std::sin(a * 5) + 0.025f * std::sin(a * 11 + 1); };
            auto at = [&](const Ring& r, float a) {
                // The wobble scales every ring alike at a given angle, so rings cannot cross. Its
                // whole-number frequencies, 5 and 11, make it meet itself after a full turn.
                const float k = r.r * wob(a);
                return Vector3{std::cos(a) * k, r.y, std::sin(a) * k};
            };
            const Vector3 up = Vector3::up();
            const float t0 = static_cast<float>(s) / kSegments, t1 = static_cast<float>(s + 1) / kSegments;
            const int p = b.vertex(at(in, a0), up, uv.at(0, t0));
            const int q = b.vertex(at(in, a1), up, uv.at(0, t1));
            const int r = b.vertex(at(out, a1), up, uv.at(1, t1));
            const int u = b.vertex(at(out, a0), up, uv.at(1, t0));
            b.quad(p, q, r, u);
        }
    }
    // Replaces the upward normals given above, which would light the shore as if level although it
    // drops 0.4 between radius 0.9 and 1.0. It needs all the bands in place first.
    b.recomputeNormals();
    finish(b, mesh, "island");
}

void paintStreetTexture(Texture2D& texture) {
    // An empty texture becomes 256 x 64 and keeps its name; one that already has a size is painted
    // at that size.
    if (texture.width() == 0 || texture.height() == 0) texture = Texture2D(256, 64, texture.name);
    const int w = texture.width(), h = texture.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampling at pixel centres keeps u below 1: the last of 256 pixels gives 0.998 * 8 =
            // 7.98, hence column 7. The min guards that upper limit.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            const float grain = artNoise(u * 220, v * 60, 31);
            Color c;
            switch (std::min(7, static_cast<int>(u * 8))) {
            case kAsphalt: c = {0.2f + 0.08f * grain, 0.2f + 0.08f * grain, 0.22f + 0.08f * grain, 1}; break;
            case kPaint: c = {0.95f, 0.93f, 0.85f, 1}; break;
            case kKerb: c = {0.62f + 0.1f * grain, 0.6f + 0.1f * grain, 0.56f + 0.1f * grain, 1}; break;
            // Nearly white, so a material's tint shows almost unchanged when multiplied in.
            case kCarPaint: c = {0.92f, 0.92f, 0.92f, 1}; break;
            case kGlass: c = {0.18f, 0.26f, 0.34f + 0.2f * v, 1}; break;
            case kTyre: c = {0.07f, 0.07f, 0.08f, 1}; break;
            case kSand: c = {0.86f + 0.08f * grain, 0.76f + 0.08f * grain, 0.52f + 0.06f * grain, 1}; break;
            default: c = {0.3f + 0.1f * grain, 0.55f + 0.12f * grain, 0.22f, 1}; break;
            }
            texture.SetPixel(x, y, c);
        }
    texture.Apply();
}

}  // namespace sj
