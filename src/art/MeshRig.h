#pragma once
// The rigs of the game's animated bodies. A rig is a tree of rigid parts, each turning
// about its pivot; every vertex of the body's mesh follows one part, or a blend of two
// near a joint. Poses are made in code per action (walk, run, swim, bite...) as a
// function of how far the clip has played, and the clips playing on a body blend by
// their weights - so a cross-fade between two clips shows as a blend of their poses.
//
// Clip names map to actions by the words they contain, so every naming the scenes use
// works: "walk", "Walk" -> walk; "run", "Run" -> run; "idleStand", "Idle" -> idle;
// "swim"; "biteHigh", "Attack Paw" -> attack; "Crocodile_Eat", "Eating" -> eat; "Kick";
// "Up"; "Death", "dead" -> death.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/media/ClipWeight.h"

namespace sj {

class Mesh;

enum class RigAction { Idle, Walk, Run, Swim, Attack, Eat, Kick, Up, Death };
RigAction rigActionForClip(std::string_view clip);

struct RigPart {
    Vector3 pivot;   // in the mesh's space, at rest
    int parent = -1; // -1 for the root
};

// A part's pose: a turn about its pivot (Euler degrees, the engine's order) and a shift.
struct PartPose {
    Vector3 euler;
    Vector3 offset;
};

// Fills `pose` (one entry per part, cleared to rest) for an action `phase` of the way
// through its clip (0..1; cycles repeat every clip length).
using RigPoseFunction = void (*)(RigAction action, float phase, std::vector<PartPose>& pose);

struct MeshRig {
    std::vector<RigPart> parts;
    std::vector<std::uint8_t> vertexParts;  // four bytes per vertex (see BodyPoser)
    RigPoseFunction pose = nullptr;

    // The blended pose of the clips playing (weights normalised; none playing: at rest).
    std::vector<Quaternion> blendRotations(const std::vector<ClipWeight>& clips, const std::vector<float>& lengths,
                                           std::vector<Vector3>& offsets) const;
    // Column-major part matrices in the mesh's space for the clips playing.
    std::vector<std::array<float, 16>> matrices(const std::vector<ClipWeight>& clips,
                                                const std::vector<float>& lengths) const;
    // Where a point of the mesh at rest goes when it follows `part` in that pose.
    static Vector3 apply(const std::array<float, 16>& m, const Vector3& p);
};

// The rigs by mesh recipe; the generators register them as they build the meshes.
void registerRig(const std::string& recipe, std::shared_ptr<const MeshRig> rig);
std::shared_ptr<const MeshRig> findRig(std::string_view recipe);

// The window's body poser (see platform/window/BodyPoser.h): poses every mesh whose
// recipe has a rig with a matching vertex count; false for any other mesh.
bool poseRiggedMesh(const Mesh& mesh, const std::vector<ClipWeight>& clips, const std::vector<float>& clipLengths,
                    const std::vector<std::uint8_t>*& vertexParts, std::vector<std::array<float, 16>>& partMatrices);

// Shapes of motion the pose functions share.
namespace rigmotion {
float wave(float phase, float shift = 0);                   // sin of a full turn
float ease(float from, float to, float x);                  // smoothstep
float pulse(float x, float rise, float holdEnd, float fall);  // 0 -> 1 -> 0 over a one-shot clip
}  // namespace rigmotion

}  // namespace sj
