#pragma once
// How drawing poses an animated body. A SkinnedMeshRenderer's mesh is a rig of rigid
// parts: every vertex follows one part, or a blend of two near a joint, and for the clips
// playing now every part gets a transform in the mesh's own space. The game's art code
// knows its rigs; the program hands its posing function to the window.
//
// The function gets the mesh, the clips playing on the body (from its Animation or
// Animator, on the object or a parent) and the length in seconds of each of those clips.
// It returns false for a mesh it does not know (drawn unposed). Otherwise it sets
// `vertexParts` to four bytes per vertex - first part, second part, weight of the second
// part in 255ths, unused - and fills `partMatrices` with one column-major 4 x 4 matrix
// per part, at most kMaxBodyParts.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/media/ClipWeight.h"
#include "platform/media/Mesh.h"

namespace sj {

inline constexpr int kMaxBodyParts = 24;

using BodyPoser = std::function<bool(const Mesh& mesh, const std::vector<ClipWeight>& clips,
                                     const std::vector<float>& clipLengths,
                                     const std::vector<std::uint8_t>*& vertexParts,
                                     std::vector<std::array<float, 16>>& partMatrices)>;

}  // namespace sj
