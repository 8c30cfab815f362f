/*
 * Builds the four particle bursts, which differ only in count, start radius, spread and seed.
 * burst refills the mesh with one quad per particle and gets its variation from artHash on the
 * particle index and seed, so a rebuild repeats the same burst.
 */
#include "art/MeshParticles.h"

#include <cmath>

#include "art/MeshBuilder.h"
#include "platform/media/Mesh.h"

namespace sj {
namespace {
constexpr float kPi = 3.14159265358979f;

// `count` particles from around the origin, launched within `spread` (0 straight up,
// 1 every way) of straight up.
void burst(Mesh& mesh, int count, float radius, float spread, int seed, const char* recipe) {
    mesh.vertices.clear();
    mesh.normals.clear();
    mesh.uv.clear();
    mesh.triangles.clear();
    for (int i = 0; i < count; ++i) {
        const float a = artHash(i, seed) * 2 * kPi;
        // Spread 0.45 with a hash of 0.5 gives 0.55, about 57 degrees from straight up.
        const float up = 1.0f - spread * artHash(i, seed + 1) * 2.0f;  // cosine of the angle from up
        const float s = std::sqrt(std::max(0.0f, 1 - up * up));
        const Vector3 dir{std::cos(a) * s, up, std::sin(a) * s};
        // x and z share one hash and the heading of dir, so a particle starts on the side it flies
        // toward.
        const Vector3 start{std::cos(a) * radius * artHash(i, seed + 2), 0.05f * artHash(i, seed + 3),
                            std::sin(a) * radius * artHash(i, seed + 2)};
        const int base = static_cast<int>(mesh.vertices.size());
        const Vector2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const Vector2& c : corners) {
            mesh.vertices.push_back(start);
            mesh.normals.push_back(dir.normalized());
            mesh.uv.push_back(c);
        }
        mesh.triangles.insert(mesh.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.recipe = recipe;
    mesh.markChanged();
}

}  // namespace

// Each burst uses its seed and the next three, so seeds ten apart share no draws.
void buildBlood(Mesh& mesh) { burst(mesh, 30, 0.2f, 0.45f, 31, "blood"); }
void buildSplash(Mesh& mesh) { burst(mesh, 40, 0.6f, 0.3f, 41, "splash"); }
void buildBubbles(Mesh& mesh) { burst(mesh, 18, 0.5f, 0.1f, 51, "bubbles"); }
void buildSparkle(Mesh& mesh) { burst(mesh, 22, 0.15f, 1.0f, 61, "sparkle"); }

}  // namespace sj
