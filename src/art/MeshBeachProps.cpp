#include "art/MeshBeachProps.h"

#include <cmath>

#include "art/MeshBuilder.h"
#include "platform/media/Mesh.h"

namespace sj {
namespace {
constexpr float kPi = 3.14159265358979f;

void finish(MeshBuilder& b, Mesh& mesh, const char* recipe) {
    b.build(mesh);
    mesh.recipe = recipe;
}

}  // namespace

void buildTowel(Mesh& mesh) {
    MeshBuilder b;
    b.box({0, 0.01f, 0}, {0.9f, 0.02f, 1.8f}, {});
    // The rolled-up end at the head.
    b.tube({-0.45f, 0.06f, 0.82f}, {0.45f, 0.06f, 0.82f}, 0.06f, 0.06f, 10, {});
    finish(b, mesh, "towel");
}

void buildUmbrella(Mesh& mesh) {
    MeshBuilder b;
    b.tube({0, 0, 0}, {0, 2.45f, 0}, 0.03f, 0.025f, 8, {});
    // Eight panels from the crown down to a scalloped rim, seen from above and below.
    const Vector3 crown{0, 2.4f, 0};
    const float rim = 1.2f, drop = 0.45f;
    for (int i = 0; i < 8; ++i) {
        const float a0 = static_cast<float>(i) / 8 * 2 * kPi, a1 = static_cast<float>(i + 1) / 8 * 2 * kPi;
        const Vector3 p0{std::cos(a0) * rim, crown.y - drop, std::sin(a0) * rim};
        const Vector3 p1{std::cos(a1) * rim, crown.y - drop, std::sin(a1) * rim};
        const Vector3 mid = (p0 + p1) * 0.5f + Vector3{0, 0.08f, 0};
        b.doubleSidedQuad(crown, p0, mid, p1, {});
    }
    finish(b, mesh, "umbrella");
}

void buildFinishFlag(Mesh& mesh) {
    MeshBuilder b;
    b.tube({0, 0, 0}, {0, 3.0f, 0}, 0.05f, 0.04f, 8, {});
    b.ellipsoid({0, 3.05f, 0}, {0.08f, 0.08f, 0.08f}, 4, 8, {});
    // A pennant in two folds, as if it flew in the wind.
    const Vector3 top{0.03f, 2.95f, 0}, bottom{0.03f, 2.05f, 0};
    const Vector3 foldTop{0.6f, 2.85f, 0.12f}, foldBottom{0.6f, 2.2f, 0.12f}, tip{1.3f, 2.55f, -0.05f};
    b.doubleSidedQuad(top, foldTop, foldBottom, bottom, {});
    b.doubleSidedQuad(foldTop, tip, tip, foldBottom, {});
    finish(b, mesh, "finish_flag");
}

void buildConfetti(Mesh& mesh) {
    MeshBuilder b;
    for (int i = 0; i < 60; ++i) {
        // A point in a ball, and a small flake turned every which way.
        const float a = artHash(i, 71) * 2 * kPi;
        const float up = artHash(i, 72) * 2 - 1;
        const float r = 0.75f * std::cbrt(artHash(i, 73));
        const float s = std::sqrt(std::max(0.0f, 1 - up * up));
        const Vector3 at{std::cos(a) * s * r, up * r, std::sin(a) * s * r};
        b.setFrame(at, Quaternion::Euler(artHash(i, 74) * 360, artHash(i, 75) * 360, artHash(i, 76) * 360));
        const float w = 0.05f, h = 0.08f;
        b.doubleSidedQuad({-w, -h, 0}, {-w, h, 0}, {w, h, 0}, {w, -h, 0}, {});
    }
    finish(b, mesh, "confetti");
}

}  // namespace sj
