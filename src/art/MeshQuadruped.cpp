/*
 * Builds four-legged animals from a set of proportions and moves them all with one pose function.
 * buildQuadruped first derives the joint pivots from the shape, then builds the body, neck, head,
 * tail and legs around those same points, and last registers the rig under the recipe name. Since
 * pose works only in angles and small body offsets, a new animal needs just a new shape. Angles
 * are in degrees and relative to the parent part.
 */
#include "art/MeshQuadruped.h"

#include <cmath>
#include <memory>
#include <string>

#include "art/MeshAtlas.h"
#include "art/MeshBuilder.h"
#include "art/MeshRig.h"
#include "platform/media/Mesh.h"

namespace sj {
namespace {

using namespace quadruped;
using rigmotion::ease;
using rigmotion::pulse;
using rigmotion::wave;

using Shape = QuadrupedShape;

void pose(RigAction action, float phase, std::vector<PartPose>& p) {
    // Both lists run front left, front right, back left, back right, so i < 2 means a front leg in
    // the loops below.
    const int uppers[4] = {FLU, FRU, BLU, BRU};
    const int lowers[4] = {FLL, FRL, BLL, BRL};
    switch (action) {
        case RigAction::Idle:
        case RigAction::Swim:
        case RigAction::Up:
            p[Body].offset.y = 0.01f * wave(phase);
            p[Neck].euler.x = 2.0f * wave(phase, 0.2f);
            // At half rate the head turns to one side and back within one loop. It is at 0 at both
            // ends, so the angle doesn't jump when the clip repeats.
            p[Head].euler.y = 14.0f * wave(phase * 0.5f);
            p[Tail1].euler.y = 12.0f * wave(phase);
            // The negative shift makes the tail's end trail its root by 0.15 of a cycle, which
            // gives a whip-like sway.
            p[Tail2].euler.y = 18.0f * wave(phase, -0.15f);
            break;
        case RigAction::Walk: {
            // Equal shifts pair the diagonal legs: front left with back right, front right with
            // back left.
            const float shift[4] = {0.0f, 0.5f, 0.5f, 0.0f};
            for (int i = 0; i < 4; ++i) {
                const float s = wave(phase, shift[i]);
                p[uppers[i]].euler.x = -24.0f * s;
                // Front and back lower legs fold in opposite directions, and the clamp stops them
                // from bending the wrong way. At phase 0.05 the front left is at -30, the back
                // right at 30 and the other two at 0.
                p[lowers[i]].euler.x = (i < 2 ? -1.0f : 1.0f) * 30.0f * std::max(0.0f, wave(phase, shift[i] + 0.2f));
            }
            p[Body].offset.y = 0.015f * std::fabs(wave(phase));
            p[Neck].euler.x = 3.0f * wave(phase * 2);
            p[Tail1].euler.y = 8.0f * wave(phase);
            p[Tail2].euler.y = 12.0f * wave(phase, -0.15f);
            break;
        }
        case RigAction::Run: {
            // A bounding gallop: the front legs together, then the back legs.
            const float front = wave(phase), back = wave(phase, 0.45f);
            p[FLU].euler.x = -45.0f * front;
            // The small extra shift lets the right leg lead the left a little, so the pair doesn't
            // move as one.
            p[FRU].euler.x = -45.0f * wave(phase, 0.08f);
            p[BLU].euler.x = -42.0f * back;
            p[BRU].euler.x = -42.0f * wave(phase, 0.53f);
            p[FLL].euler.x = p[FRL].euler.x = -50.0f * std::max(0.0f, wave(phase, 0.2f));
            p[BLL].euler.x = p[BRL].euler.x = 45.0f * std::max(0.0f, wave(phase, 0.65f));
            p[Body].euler.x = 7.0f * wave(phase, 0.25f);
            p[Body].offset.y = 0.06f * std::fabs(wave(phase, 0.1f));
            // Works against the body's pitch, which the neck inherits: at phase 0 the body is at 7
            // and the neck at -6, so the neck pitches by only 1 degree.
            p[Neck].euler.x = -6.0f * wave(phase, 0.25f);
            p[Tail1].euler.x = -20.0f;
            p[Tail2].euler.x = -10.0f + 10.0f * wave(phase);
            break;
        }
        case RigAction::Eat: {
            const float chew = 0.5f + 0.5f * wave(phase * 4);
            p[Neck].euler.x = 58.0f;
            // Adds to the neck's 58 degrees, so the head tips down by 74 to 86 in all, nodding
            // twice while the jaw chews four times.
            p[Head].euler.x = 22.0f + 6.0f * wave(phase * 2);
            p[Jaw].euler.x = 14.0f * chew;
            p[FLU].euler.x = p[FRU].euler.x = 8.0f;
            p[Tail1].euler.y = 10.0f * wave(phase);
            break;
        }
        case RigAction::Attack:
        case RigAction::Kick: {
            const float rear = pulse(phase, 0.3f, 0.6f, 1.0f);
            const float swipe = pulse(phase, 0.35f, 0.5f, 0.7f);
            p[Body].euler.x = -22.0f * rear;
            // The body turns about its middle, which lowers the hindquarters as the chest goes up;
            // the lift makes up for part of that.
            p[Body].offset.y = 0.15f * rear;
            // Nearly cancels the body's -22, so the back legs stay almost upright under the reared
            // body.
            p[BLU].euler.x = p[BRU].euler.x = 20.0f * rear;
            // Between phases 0.35 and 0.5 both pulses are full and the right foreleg reaches -110
            // degrees.
            p[FRU].euler.x = -40.0f * rear - 70.0f * swipe;
            p[FRU].euler.z = 25.0f * swipe;
            p[FRL].euler.x = -40.0f * rear;
            p[FLU].euler.x = -30.0f * rear;
            p[Neck].euler.x = -8.0f * rear;
            p[Jaw].euler.x = 35.0f * rear;
            p[Tail1].euler.x = -25.0f * rear;
            break;
        }
        case RigAction::Death: {
            // The roll onto the side is complete at phase 0.6 and then holds.
            const float d = ease(0.0f, 0.6f, phase);
            p[Body].euler.z = 88.0f * d;
            p[Neck].euler.x = 25.0f * d;
            p[Jaw].euler.x = 18.0f * d;
            for (int i = 0; i < 4; ++i) p[uppers[i]].euler.x = (i < 2 ? -15.0f : 15.0f) * d;
            break;
        }
    }
}

}  // namespace

void buildQuadruped(Mesh& mesh, const Shape& s, const std::string& recipe) {
    using namespace atlas;
    MeshBuilder b;
    auto rig = std::make_shared<MeshRig>();
    rig->parts.resize(PartCount);
    const float hipY = s.legLength;
    const float cy = hipY + s.bodyHeight * 0.35f;
    const float neckRad = s.neckPitch * 0.0174533f;
    const Vector3 neckBase{0, cy + s.bodyHeight * 0.3f, s.bodyLength * 0.85f};
    // The pitch is measured up from forward, so sine gives height and cosine reach. For the big
    // cat, 30 degrees and a length of 0.34 raise the tip by 0.17 and carry it 0.29 forward.
    const Vector3 neckTip = neckBase + Vector3{0, std::sin(neckRad), std::cos(neckRad)} * s.neckLength;
    const Vector3 tailBase{0, cy + s.bodyHeight * 0.45f, -s.bodyLength * 0.98f};
    rig->parts[Body] = {{0, cy, 0}, -1};
    rig->parts[Neck] = {neckBase, Body};
    rig->parts[Head] = {neckTip, Neck};
    rig->parts[Jaw] = {neckTip + Vector3{0, -s.headRadius * 0.4f, s.headLength * 0.15f}, Head};
    rig->parts[Tail1] = {tailBase, Body};
    rig->parts[Tail2] = {tailBase + Vector3{0, -s.tailLength * 0.35f, -s.tailLength * 0.35f}, Tail1};
    const float legX = s.bodyWidth * 0.65f, legZ = s.bodyLength * 0.68f;
    const int uppers[4] = {FLU, FRU, BLU, BRU};
    const int lowers[4] = {FLL, FRL, BLL, BRL};
    for (int i = 0; i < 4; ++i) {
        // Even entries are left legs, at negative x.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * legX;
        const float z = i < 2 ? legZ : -legZ;
        rig->parts[static_cast<size_t>(uppers[i])] = {{x, hipY + 0.05f, z}, Body};
        // The knee sits just under half the hip height. Back knees are set 0.04 further back, so
        // the back legs slant.
        rig->parts[static_cast<size_t>(lowers[i])] = {{x, hipY * 0.48f, z + (i < 2 ? 0.0f : -0.04f)}, uppers[i]};
    }
    rig->pose = &pose;

    // Body: rump to chest.
    std::vector<LoftRing> rings;
    const int sections = 9;
    for (int i = 0; i <= sections; ++i) {
        const float t = static_cast<float>(i) / sections;  // 0 rump .. 1 chest
        // The sine covers only the middle of its arch, about 0.25 at both ends and 1 halfway. The
        // rump and chest therefore narrow to about 66% of the full width instead of closing to a
        // point.
        const float shape = std::sin(3.14159265f * (0.08f + 0.84f * t));
        LoftRing r;
        r.center = {0, cy + (t - 0.5f) * s.bodyHeight * 0.15f, (t * 2 - 1) * s.bodyLength};
        r.halfWidth = s.bodyWidth * (0.55f + 0.45f * shape) * (t > 0.7f ? 1.05f : 1.0f);
        r.halfHeight = s.bodyHeight * (0.6f + 0.4f * shape);
        r.along = t * 0.7f;
        r.belly = 0.85f;
        // Rings carry their own part, so the loft needs no setPart call. Naming Body twice keeps
        // the trunk rigid.
        r.part = r.part2 = Body;
        rings.push_back(r);
    }
    b.loft(rings, 12, kSkin);
    // Neck and head.
    b.setPart(Neck);
    // Starts a little below and behind the pivot, inside the trunk, so that no gap shows when the
    // neck turns.
    b.tube(neckBase + Vector3{0, -0.05f, -0.05f}, neckTip, s.headRadius * 1.2f, s.headRadius * 0.8f, 8,
           band(kSkin, 0.3f, 1.0f));
    if (s.mane) b.ellipsoid(neckBase + (neckTip - neckBase) * 0.45f, {s.headRadius * 2.0f, s.neckLength * 0.62f, s.headRadius * 1.8f}, 5, 10, band(kSkin, 0.85f, 1.0f));
    b.setPart(Head);
    const Vector3 headC = neckTip + Vector3{0, 0.02f, s.headLength * 0.2f};
    b.ellipsoid(headC, {s.headRadius, s.headRadius * 0.95f, s.headLength * 0.45f}, 5, 10, band(kSkin, 0.4f, 1.0f));
    // Muzzle and the dark nose.
    const Vector3 muzzle = headC + Vector3{0, -s.headRadius * 0.2f, s.headLength * 0.45f};
    b.ellipsoid(muzzle, {s.headRadius * 0.62f, s.headRadius * 0.5f, s.headLength * 0.35f}, 4, 8, band(kSkin, 0.2f, 0.6f));
    b.ellipsoid(muzzle + Vector3{0, s.headRadius * 0.2f, s.headLength * 0.32f}, {s.headRadius * 0.25f, s.headRadius * 0.16f, s.headRadius * 0.12f}, 3, 6, kDark);
    for (int side = -1; side <= 1; side += 2) {
        const float x = static_cast<float>(side);
        b.ellipsoid(headC + Vector3{x * s.headRadius * 0.6f, s.headRadius * 0.35f, s.headLength * 0.28f},
                    {s.headRadius * 0.16f, s.headRadius * 0.16f, s.headRadius * 0.1f}, 3, 6, kEye);
        b.cone(headC + Vector3{x * s.headRadius * 0.55f, s.headRadius * 0.7f, -s.headLength * 0.1f},
               headC + Vector3{x * s.headRadius * 0.85f, s.headRadius * (s.antlers ? 1.2f : 1.35f), -s.headLength * 0.18f},
               s.headRadius * 0.28f, 5, band(kSkin, 0.7f, 1.0f));
        if (s.antlers) {
            const Vector3 base = headC + Vector3{x * s.headRadius * 0.3f, s.headRadius * 0.8f, 0};
            // Antler sizes are fixed units and don't scale with the head as the ears do.
            const Vector3 mid = base + Vector3{x * 0.12f, 0.25f, -0.05f};
            b.tube(base, mid, 0.025f, 0.02f, 4, kWhite);
            b.tube(mid, mid + Vector3{x * 0.1f, 0.2f, -0.08f}, 0.02f, 0.008f, 4, kWhite);
            b.tube(mid, mid + Vector3{x * 0.02f, 0.16f, 0.1f}, 0.018f, 0.006f, 4, kWhite);
        }
    }
    // The jaw is placed from the muzzle but turns about its own pivot further back, near the neck
    // tip, so a positive x angle swings its front down and opens the mouth.
    b.setPart(Jaw);
    b.ellipsoid(muzzle + Vector3{0, -s.headRadius * 0.3f, -s.headLength * 0.05f},
                {s.headRadius * 0.5f, s.headRadius * 0.22f, s.headLength * 0.33f}, 3, 8, band(kSkin, 0.0f, 0.3f));
    // Tail.
    b.setPart(Tail1);
    // Read back from the rig so that the two tail tubes meet exactly at the joint.
    const Vector3 tailMid = rig->parts[Tail2].pivot;
    b.tube(tailBase, tailMid, s.tailRadius, s.tailRadius * 0.8f, 6, band(kSkin, 0.5f, 1.0f));
    b.setPart(Tail2);
    // For the big cat the tip ends up about 0.07 above the ground, so a longer or steeper tail
    // would reach into it.
    const Vector3 tailTip = tailMid + Vector3{0, -s.tailLength * 0.4f, -s.tailLength * 0.25f};
    b.tube(tailMid, tailTip, s.tailRadius * 0.8f, s.tailRadius * 0.5f, 6, band(kSkin, 0.5f, 1.0f));
    if (s.mane) b.ellipsoid(tailTip, Vector3::one() * (s.tailRadius * 1.8f), 3, 6, band(kSkin, 0.85f, 1.0f));
    // Legs.
    for (int i = 0; i < 4; ++i) {
        const RigPart& up = rig->parts[static_cast<size_t>(uppers[i])];
        const RigPart& low = rig->parts[static_cast<size_t>(lowers[i])];
        b.setPart(uppers[i]);
        // Begins 0.08 above the hip pivot to bury the top of the leg in the body. Back thighs are
        // thicker than front ones.
        b.tube(up.pivot + Vector3{0, 0.08f, 0}, low.pivot, s.legRadius * (i < 2 ? 1.15f : 1.45f), s.legRadius * 0.8f, 7,
               band(kSkin, 0.25f, 0.6f));
        b.setPart(lowers[i]);
        const Vector3 foot{low.pivot.x, 0.03f, low.pivot.z + 0.02f};
        b.tube(low.pivot, foot, s.legRadius * 0.75f, s.legRadius * 0.6f, 6, band(kSkin, 0.2f, 0.5f));
        // The antlers flag also chooses the feet: dark for an antlered animal, skin for the
        // others.
        b.ellipsoid(foot + Vector3{0, 0, s.legRadius * 0.3f}, {s.legRadius * 0.85f, 0.035f, s.legRadius * 1.1f}, 3, 6,
                    s.antlers ? kDark : band(kSkin, 0.2f, 0.4f));
    }
    b.build(mesh);
    mesh.recipe = recipe;
    // The recipe written to the mesh and the one registered must match, or poseRiggedMesh won't
    // find this rig.
    rig->vertexParts = b.parts();
    registerRig(recipe, rig);
}

void buildBigCat(Mesh& mesh) {
    // The values fill QuadrupedShape in declaration order, so moving or inserting a field there
    // changes both animals.
    Shape s{0.78f, 0.3f, 0.27f, 0.6f, 0.1f, 0.34f, 30.0f, 0.44f, 0.2f, 1.0f, 0.045f, false, false};
    buildQuadruped(mesh, s, "bigcat");
}

void buildDeer(Mesh& mesh) {
    // The steep neck makes the height: its base is at about 1.01 and 0.55 at 58 degrees adds 0.47,
    // so the head joint is near 1.47.
    Shape s{0.62f, 0.22f, 0.24f, 0.85f, 0.06f, 0.55f, 58.0f, 0.36f, 0.12f, 0.22f, 0.05f, true, false};
    buildQuadruped(mesh, s, "deer");
}

}  // namespace sj
