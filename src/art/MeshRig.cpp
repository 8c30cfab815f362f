/*
 * Keeps the rigs by recipe name and turns weighted clips into one matrix per body part.
 * poseRiggedMesh looks up the mesh's rig and asks it for matrices, which blends the clips through
 * blendRotations and then chains each part to its parent. blendRotations maps each clip name to an
 * action and lets the rig's own pose function supply the angles. The registry is shared, so it is
 * reached only under its mutex.
 */
#include "art/MeshRig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/media/Mesh.h"

namespace sj {
namespace {

std::mutex g_rigsMutex;
// Callers hold g_rigsMutex while they use the map. std::less<> lets findRig search by string_view
// without making a string.
std::map<std::string, std::shared_ptr<const MeshRig>, std::less<>>& rigs() {
    static std::map<std::string, std::shared_ptr<const MeshRig>, std::less<>> r;
    return r;
}

// A rigid transform as a rotation and a translation.
struct Affine {
    Quaternion r = Quaternion::identity();
    Vector3 t;
    Vector3 operator*(const Vector3& p) const { return r * p + t; }
    // Applies o first, then this. Normalizing keeps rounding from building up along a chain of
    // parts.
    Affine operator*(const Affine& o) const { return {(r * o.r).normalized(), r * o.t + t}; }
};

// Column-major: the turned axes fill the first three columns and the translation sits in elements
// 12 to 14, as apply expects.
std::array<float, 16> toMatrix(const Affine& a) {
    const Vector3 x = a.r * Vector3::right(), y = a.r * Vector3::up(), z = a.r * Vector3::forward();
    return {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, a.t.x, a.t.y, a.t.z, 1};
}

bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

}  // namespace

RigAction rigActionForClip(std::string_view clip) {
    std::string s(clip);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The order of the tests matters. "death" contains "eat", so it has to be caught before the
    // eating test.
    if (contains(s, "death") || contains(s, "dead") || contains(s, "die")) return RigAction::Death;
    if (contains(s, "eat")) return RigAction::Eat;
    if (contains(s, "kick")) return RigAction::Kick;
    if (contains(s, "bite") || contains(s, "attack") || contains(s, "paw")) return RigAction::Attack;
    if (contains(s, "swim")) return RigAction::Swim;
    if (contains(s, "run")) return RigAction::Run;
    if (contains(s, "walk")) return RigAction::Walk;
    // Only the whole name "up" counts, so that a clip such as "jump" falls through to Idle.
    if (s == "up" || contains(s, "getup") || contains(s, "_up") || contains(s, "rear")) return RigAction::Up;
    return RigAction::Idle;
}

namespace rigmotion {
float wave(float phase, float shift) { return std::sin((phase + shift) * 6.2831853f); }
float ease(float from, float to, float x) {
    // Equal ends make a step and avoid dividing by zero.
    if (to == from) return x >= to ? 1.0f : 0.0f;
    float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
// Climbs from 0 at x = 0 to 1 at rise, holds until holdEnd and is back to 0 at fall.
float pulse(float x, float rise, float holdEnd, float fall) { return ease(0, rise, x) * (1 - ease(holdEnd, fall, x)); }
}  // namespace rigmotion

std::vector<Quaternion> MeshRig::blendRotations(const std::vector<ClipWeight>& clips, const std::vector<float>& lengths,
                                                std::vector<Vector3>& offsets) const {
    const size_t n = parts.size();
    // Zero quaternions, not identity, because these are sums that the weighted rotations are added
    // to.
    std::vector<Quaternion> rot(n, Quaternion{0, 0, 0, 0});
    offsets.assign(n, Vector3::zero());
    float total = 0;
    for (const ClipWeight& c : clips) total += std::max(0.0f, c.weight);
    std::vector<PartPose> posed(n);
    bool any = false;
    for (size_t ci = 0; ci < clips.size() && total > 1e-6f; ++ci) {
        const ClipWeight& c = clips[ci];
        if (c.weight <= 0) continue;
        // Shares of the total: weights 1 and 3 count as 0.25 and 0.75. Negative weights are left
        // out of both the sum and the blend.
        const float w = c.weight / total;
        // A missing or near-zero length counts as 1, so the time itself becomes the phase.
        const float length = ci < lengths.size() && lengths[ci] > 1e-4f ? lengths[ci] : 1.0f;
        std::fill(posed.begin(), posed.end(), PartPose{});
        // Time past the end holds the last pose, so a looping clip needs its time wrapped
        // beforehand.
        if (pose) pose(rigActionForClip(c.clip), std::clamp(c.time / length, 0.0f, 1.0f), posed);
        for (size_t i = 0; i < n; ++i) {
            Quaternion q = Quaternion::Euler(posed[i].euler);
            // Keep every contribution on the same side of the sphere before adding.
            if (any && Quaternion::Dot(q, rot[i]) < 0) q = {-q.x, -q.y, -q.z, -q.w};
            rot[i] = {rot[i].x + q.x * w, rot[i].y + q.y * w, rot[i].z + q.z * w, rot[i].w + q.w * w};
            offsets[i] += posed[i].offset * w;
        }
        any = true;
    }
    // Without a usable clip the sums are still zero and have no direction to normalize, so the
    // parts take the rest pose.
    for (auto& q : rot) q = any ? q.normalized() : Quaternion::identity();
    return rot;
}

std::vector<std::array<float, 16>> MeshRig::matrices(const std::vector<ClipWeight>& clips,
                                                     const std::vector<float>& lengths) const {
    std::vector<Vector3> offsets;
    const std::vector<Quaternion> rot = blendRotations(clips, lengths, offsets);
    std::vector<Affine> world(parts.size());
    std::vector<std::array<float, 16>> out(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        // Turn about the pivot, then shift: T(pivot + offset) R T(-pivot).
        const Vector3 p = parts[i].pivot;
        Affine local{rot[i], p + offsets[i] - rot[i] * p};
        const int parent = parts[i].parent;
        // The parent's matrix must already be done. A parent index that is negative or not below i
        // makes the part a root.
        world[i] = parent >= 0 && static_cast<size_t>(parent) < i ? world[static_cast<size_t>(parent)] * local : local;
        out[i] = toMatrix(world[i]);
    }
    return out;
}

Vector3 MeshRig::apply(const std::array<float, 16>& m, const Vector3& p) {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

void registerRig(const std::string& recipe, std::shared_ptr<const MeshRig> rig) {
    std::lock_guard<std::mutex> lock(g_rigsMutex);
    rigs()[recipe] = std::move(rig);
}

// Returns null for a recipe that has no rig.
std::shared_ptr<const MeshRig> findRig(std::string_view recipe) {
    std::lock_guard<std::mutex> lock(g_rigsMutex);
    auto it = rigs().find(recipe);
    return it == rigs().end() ? nullptr : it->second;
}

bool poseRiggedMesh(const Mesh& mesh, const std::vector<ClipWeight>& clips, const std::vector<float>& clipLengths,
                    const std::vector<std::uint8_t>*& vertexParts, std::vector<std::array<float, 16>>& partMatrices) {
    std::shared_ptr<const MeshRig> rig = findRig(mesh.recipe);
    // The rig fits only the vertices it was built with: 100 vertices need 400 part bytes. On false
    // the outputs are left untouched.
    if (!rig || rig->vertexParts.size() != mesh.vertices.size() * 4 || rig->parts.empty()) return false;
    // The registry keeps the rig alive for the run, so the bytes stay valid for the caller.
    vertexParts = &rig->vertexParts;
    partMatrices = rig->matrices(clips, clipLengths);
    return true;
}

}  // namespace sj
