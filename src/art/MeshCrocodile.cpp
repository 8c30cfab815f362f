/*
 * Generates the crocodile's mesh together with the rig that animates it. buildCrocodile() sets up
 * the rig's parts and pivots, then assembles the animal from lofts, cones, ellipsoids and tubes,
 * tagging each vertex with the part it follows. partAt() supplies the tags along the body and
 * tail, where neighbouring parts blend; head, jaw and legs are rigid pieces. The rig is registered
 * with these tags and with pose(), which turns an action and a phase into offsets and rotations of
 * the parts. The head points to +z and the tail to -z, and the pivots, joints and section tables
 * all share these coordinates.
 */
#include "art/MeshCrocodile.h"

#include <cmath>
#include <memory>

#include "art/MeshAtlas.h"
#include "art/MeshBuilder.h"
#include "art/MeshRig.h"
#include "platform/media/Mesh.h"

namespace sj {
namespace {

using namespace croc;
using rigmotion::ease;
using rigmotion::pulse;
using rigmotion::wave;

constexpr float kJointBlend = 0.18f;  // half the length over which two parts blend

// The part (and blend) of a point of the body and tail at `z` along the body.
void partAt(float z, int& part, int& part2, float& w) {
    // `front` is the part on the +z side of the joint and `back` the one on the -z side.
    struct Joint {
        float z;
        int front, back;
    };
    // From the neck backwards: body | tail1 | tail2 | tail3.
    static constexpr Joint joints[] = {{0.92f, Head, Body}, {-0.6f, Body, Tail1}, {-1.2f, Tail1, Tail2}, {-1.7f, Tail2, Tail3}};
    part = Body;
    // The tail is tested from the tip forwards, because a point behind the last joint is behind
    // all the others too and would otherwise be taken for Tail1.
    if (z > joints[0].z) part = Head;
    else if (z < joints[3].z) part = Tail3;
    else if (z < joints[2].z) part = Tail2;
    else if (z < joints[1].z) part = Tail1;
    // Away from the joints a point follows one part alone.
    part2 = part;
    w = 0;
    for (const Joint& j : joints) {
        const float d = z - j.z;
        if (std::fabs(d) < kJointBlend) {
            // Front side: mostly the front part; blends evenly at the joint itself.
            const float t = (d + kJointBlend) / (2 * kJointBlend);  // 0 behind .. 1 in front
            // The weight counts towards the front part and reaches 0 and 1 at the ends of the
            // range, where it meets the unblended parts without a jump. The ring at z = 0.85 has d
            // = -0.07 and t = 0.31, so it is Body with about 0.22 of Head.
            part = j.back;
            part2 = j.front;
            w = t * t * (3 - 2 * t);
        }
    }
}

// Writes only the fields an action uses, and the tail helper adds to what is there, so `p` must
// arrive at rest with an entry for every part.
void pose(RigAction action, float phase, std::vector<PartPose>& p) {
    auto& body = p[Body];
    auto& head = p[Head];
    auto& jaw = p[Jaw];
    // The order front-left, front-right, back-left, back-right is shared by the two arrays below.
    const int legs[4] = {LegFL, LegFR, LegBL, LegBR};
    // Diagonal pairs step together: front-left with back-right.
    const float legShift[4] = {0.0f, 0.5f, 0.5f, 0.0f};
    // Matches the sign of the legs' x, so that one sideways formula serves both sides as mirror
    // images.
    const float side[4] = {-1, 1, -1, 1};
    // Each section swings further and later than the one before, so the bend travels towards the
    // tip: an amplitude of 26 gives 15.6, 22.1 and 26, lagging by one, two and three times `lag`.
    auto tail = [&](float amp, float lag) {
        p[Tail1].euler.y += amp * 0.6f * wave(phase, -lag);
        p[Tail2].euler.y += amp * 0.85f * wave(phase, -2 * lag);
        p[Tail3].euler.y += amp * wave(phase, -3 * lag);
    };
    switch (action) {
        case RigAction::Idle:
            body.offset.y = 0.008f * wave(phase);
            head.euler.x = -1.5f * wave(phase, 0.1f);
            jaw.euler.x = 2.0f + 1.5f * (0.5f + 0.5f * wave(phase, 0.3f));
            tail(4, 0.08f);
            break;
        case RigAction::Walk:
        case RigAction::Run: {
            const bool run = action == RigAction::Run;
            const float swing = run ? 42.0f : 28.0f, lift = run ? 24.0f : 16.0f;
            // The absolute value makes the body rise twice per cycle, once for each diagonal pair
            // of legs.
            body.offset.y = (run ? 0.07f : 0.04f) + 0.015f * std::fabs(wave(phase));
            body.euler.y = (run ? 6.0f : 5.0f) * wave(phase);
            body.euler.z = 2.0f * wave(phase);
            if (run) body.euler.x = -2.0f + 2.0f * wave(phase * 2);
            // Turns against the body's yaw so that the snout keeps pointing roughly ahead while
            // the body sways.
            head.euler.y = -4.0f * wave(phase);
            jaw.euler.x = 2.0f;
            for (int i = 0; i < 4; ++i) {
                const float s = wave(phase, legShift[i]);
                // The cosine of the same shifted phase. Only its positive half is used below, so a
                // leg is raised for half of the cycle and down for the other half.
                const float c = std::cos((phase + legShift[i]) * 6.2831853f);
                p[legs[i]].euler.x = -swing * s;                              // forward when s > 0
                p[legs[i]].euler.z = -side[i] * lift * std::max(0.0f, c);    // lifts while it swings forward
            }
            tail(run ? 16.0f : 12.0f, 0.1f);
            break;
        }
        case RigAction::Swim:
            body.offset.y = -0.04f + 0.02f * wave(phase, 0.25f);
            body.euler.y = 5.0f * wave(phase);
            head.euler.y = -5.0f * wave(phase);
            head.euler.x = -3.0f;
            for (int i = 0; i < 4; ++i) {
                p[legs[i]].euler.x = 65.0f + 6.0f * wave(phase, legShift[i]);  // folded back along the body
                p[legs[i]].euler.z = side[i] * 25.0f;                           // tucked in
            }
            tail(26.0f, 0.12f);
            break;
        case RigAction::Attack: {
            // Drives the head, body and front legs together, so they rise and settle as one
            // movement.
            const float rear = pulse(phase, 0.35f, 0.55f, 1.0f);
            // Each of its three times lies before the matching one above, the last being 0.52
            // against 1.0, so the jaw has finished its snap while the head is still on its way
            // back.
            const float open = pulse(phase, 0.3f, 0.42f, 0.52f);
            head.euler.x = -30.0f * rear;
            jaw.euler.x = 3.0f + 48.0f * open;
            body.euler.x = -7.0f * rear;
            body.offset.z = 0.3f * pulse(phase, 0.4f, 0.5f, 0.9f);
            body.offset.y = 0.06f * rear;
            p[LegFL].euler.x = p[LegFR].euler.x = -20.0f * rear;
            tail(6.0f, 0.1f);
            break;
        }
        case RigAction::Eat: {
            // Shifted into 0..1 so that the jaw opens between 6 and 32 and never closes past its
            // rest. It runs at twice the rate of the head's shaking.
            const float chomp = 0.5f + 0.5f * wave(phase * 3);
            head.euler.x = -14.0f;
            head.euler.y = 20.0f * wave(phase * 1.5f);
            head.euler.z = 8.0f * wave(phase * 1.5f, 0.25f);
            jaw.euler.x = 6.0f + 26.0f * chomp;
            body.euler.y = -5.0f * wave(phase * 1.5f);
            tail(8.0f, 0.1f);
            break;
        }
        case RigAction::Kick: {
            // Out to one side fast, back past the middle, then to rest.
            const float whip = ease(0.0f, 0.25f, phase) - 1.3f * ease(0.25f, 0.55f, phase) + 0.3f * ease(0.55f, 1.0f, phase);
            // The weights 1, -1.3 and 0.3 in `whip` add up to zero, which is what brings the tail
            // back to rest at the end. The swing grows towards the tip, while body and head turn
            // the other way as a counterweight.
            p[Tail1].euler.y = 30.0f * whip;
            p[Tail2].euler.y = 38.0f * whip;
            p[Tail3].euler.y = 45.0f * whip;
            body.euler.y = -12.0f * whip;
            head.euler.y = -8.0f * whip;
            break;
        }
        case RigAction::Up: {
            // One pulse scales the whole pose, so every part leaves the ground pose and returns to
            // it at the same moment.
            const float u = pulse(phase, 0.3f, 0.75f, 1.0f);
            body.euler.x = -22.0f * u;
            body.offset.y = 0.22f * u;
            head.euler.x = -18.0f * u;
            jaw.euler.x = 3.0f + 32.0f * u * (0.7f + 0.3f * wave(phase * 4));
            p[LegFL].euler.x = p[LegFR].euler.x = -40.0f * u;
            // Nearly cancels the body's pitch of -22, so the hind legs stay about upright while
            // the front rises.
            p[LegBL].euler.x = p[LegBR].euler.x = 24.0f * u;
            p[Tail1].euler.x = 12.0f * u;
            break;
        }
        case RigAction::Death: {
            // The roll is over at phase 0.6 and the pose then holds, leaving the animal on its
            // back.
            const float d = ease(0.0f, 0.6f, phase);
            body.euler.z = 165.0f * d;
            body.offset.y = 0.18f * d;
            jaw.euler.x = 25.0f * d;
            for (int i = 0; i < 4; ++i) p[legs[i]].euler.z = -side[i] * 30.0f * d;
            break;
        }
    }
}

}  // namespace

void buildCrocodile(Mesh& mesh) {
    using namespace atlas;
    MeshBuilder b;
    // Shared, because the registry keeps using the rig after this function returns.
    auto rig = std::make_shared<MeshRig>();
    rig->parts.resize(PartCount);
    // Each entry is a pivot and a parent, with -1 for the root. Pivots are in the mesh's own
    // coordinates, not relative to the parent; the legs below start right from them. The z of Head
    // and of the tail parts repeats the joints in partAt(), so change both together.
    rig->parts[Body] = {{0, 0.38f, 0}, -1};
    rig->parts[Head] = {{0, 0.40f, 0.92f}, Body};
    rig->parts[Jaw] = {{0, 0.36f, 1.02f}, Head};
    rig->parts[Tail1] = {{0, 0.34f, -0.6f}, Body};
    rig->parts[Tail2] = {{0, 0.32f, -1.2f}, Tail1};
    rig->parts[Tail3] = {{0, 0.30f, -1.7f}, Tail2};
    rig->parts[LegFL] = {{-0.30f, 0.32f, 0.55f}, Body};
    rig->parts[LegFR] = {{0.30f, 0.32f, 0.55f}, Body};
    rig->parts[LegBL] = {{-0.30f, 0.32f, -0.45f}, Body};
    rig->parts[LegBR] = {{0.30f, 0.32f, -0.45f}, Body};
    rig->pose = &pose;

    // Body and tail, from the tail tip to the neck: z, half width, half height, height of
    // the centre, ridge.
    struct Section {
        float z, w, h, y, ridge;
    };
    static constexpr Section body[] = {
        {-2.25f, 0.015f, 0.015f, 0.30f, 0.0f}, {-2.05f, 0.05f, 0.05f, 0.30f, 0.02f}, {-1.8f, 0.09f, 0.08f, 0.31f, 0.04f},
        {-1.5f, 0.13f, 0.11f, 0.32f, 0.05f},   {-1.2f, 0.18f, 0.14f, 0.33f, 0.05f}, {-0.9f, 0.24f, 0.17f, 0.35f, 0.05f},
        {-0.6f, 0.31f, 0.19f, 0.36f, 0.05f},   {-0.3f, 0.37f, 0.21f, 0.38f, 0.04f}, {0.0f, 0.41f, 0.22f, 0.39f, 0.04f},
        {0.3f, 0.41f, 0.22f, 0.39f, 0.04f},    {0.6f, 0.36f, 0.20f, 0.39f, 0.04f},  {0.85f, 0.28f, 0.17f, 0.39f, 0.03f},
        {1.02f, 0.24f, 0.15f, 0.40f, 0.02f}};
    std::vector<LoftRing> rings;
    for (const Section& s : body) {
        LoftRing r;
        r.center = {0, s.y, s.z};
        r.halfWidth = s.w;
        r.halfHeight = s.h;
        // Runs from 0 at the tail tip to 0.76 at the neck, about where the skull's and jaw's own
        // formula takes over with 0.74.
        r.along = (s.z + 2.25f) / 4.3f;
        r.belly = 0.75f;
        r.ridge = s.ridge;
        // The only loft here whose rings blend between parts, which lets the neck and tail bend
        // smoothly.
        partAt(s.z, r.part, r.part2, r.blend);
        rings.push_back(r);
    }
    b.loft(rings, 14, kSkin);

    // The skull and upper jaw: full on top, a flat palate below (the mouth's colour).
    struct HeadSection {
        float z, w, h;
    };
    // Starts at z = 0.95, a little behind the end of the body loft at 1.02, so the two overlap and
    // leave no gap at the neck.
    static constexpr HeadSection skull[] = {{0.95f, 0.25f, 0.15f}, {1.15f, 0.23f, 0.14f}, {1.4f, 0.17f, 0.09f},
                                            {1.65f, 0.13f, 0.065f}, {1.88f, 0.11f, 0.05f}, {2.02f, 0.07f, 0.03f}};
    rings.clear();
    for (const HeadSection& s : skull) {
        LoftRing r;
        r.center = {0, 0.39f, s.z};
        r.halfWidth = s.w;
        r.halfHeight = s.h;
        // Maps z from 0.95 to 2.02 onto 0.74 to 1.
        r.along = 0.74f + (s.z - 0.95f) / 1.07f * 0.26f;
        // Squashes the lower half to about an eighth, which makes the flat palate and leaves room
        // for the jaw.
        r.belly = 0.12f;
        r.part = r.part2 = Head;
        rings.push_back(r);
    }
    b.loft(rings, 12, {0.0f, 0.25f, 0.78f, 1.0f});
    // The lower jaw, hinged below the skull's back.
    rings.clear();
    static constexpr HeadSection jaw[] = {{1.0f, 0.22f, 0.07f}, {1.3f, 0.17f, 0.06f}, {1.6f, 0.125f, 0.045f},
                                          {1.86f, 0.10f, 0.035f}, {2.0f, 0.065f, 0.02f}};
    for (const HeadSection& s : jaw) {
        LoftRing r;
        r.center = {0, 0.355f, s.z};
        r.halfWidth = s.w;
        r.halfHeight = s.h;
        // The same formula as for the skull, so the texture runs along both jaws in step.
        r.along = 0.74f + (s.z - 0.95f) / 1.07f * 0.26f;
        r.belly = 1.0f;
        r.part = r.part2 = Jaw;
        rings.push_back(r);
    }
    b.loft(rings, 10, {0.0f, 0.0f, 0.78f, 0.45f});
    // The inside of the mouth, seen when the jaw opens.
    b.setPart(Jaw);
    // The mouth has two linings, one following the jaw and one the head, so both halves are
    // covered once they part.
    b.doubleSidedQuad({-0.19f, 0.395f, 1.05f}, {0.19f, 0.395f, 1.05f}, {0.07f, 0.385f, 1.95f}, {-0.07f, 0.385f, 1.95f}, kMouth);
    b.setPart(Head);
    b.doubleSidedQuad({-0.21f, 0.392f, 1.0f}, {0.21f, 0.392f, 1.0f}, {0.08f, 0.39f, 1.98f}, {-0.08f, 0.39f, 1.98f}, kMouth);
    // Teeth along both jaws, pointing at each other.
    for (int sideSign = -1; sideSign <= 1; sideSign += 2)
        for (int i = 0; i < 7; ++i) {
            // Seven teeth a side, from z = 1.12 to 1.87, while halfW shrinks from 0.2 to 0.092 to
            // follow the narrowing snout.
            const float z = 1.12f + static_cast<float>(i) * 0.125f;
            const float halfW = 0.2f - static_cast<float>(i) * 0.018f;
            const float x = static_cast<float>(sideSign) * halfW;
            b.setPart(Head);
            b.cone({x, 0.40f, z}, {x * 1.02f, 0.335f, z + 0.01f}, 0.018f, 4, kWhite);
            b.setPart(Jaw);
            // Set 0.06 further forward, about half the spacing of 0.125, so the lower teeth fall
            // between the upper ones.
            b.cone({x * 0.95f, 0.37f, z + 0.06f}, {x * 0.97f, 0.43f, z + 0.07f}, 0.016f, 4, kWhite);
        }
    // Eyes on top of the head, and the bumps of the nostrils.
    b.setPart(Head);
    for (int sideSign = -1; sideSign <= 1; sideSign += 2) {
        const float x = static_cast<float>(sideSign) * 0.13f;
        // Lid, eyeball and pupil are nested, each smaller and set further out, up and forward than
        // the one before, so that it shows on the surface.
        b.ellipsoid({x, 0.55f, 1.12f}, {0.06f, 0.045f, 0.07f}, 4, 8, kSkin);
        b.ellipsoid({x * 1.05f, 0.57f, 1.16f}, {0.035f, 0.03f, 0.035f}, 3, 6, kEye);
        b.ellipsoid({x * 1.1f, 0.578f, 1.185f}, {0.012f, 0.018f, 0.008f}, 2, 4, kDark);
        b.ellipsoid({static_cast<float>(sideSign) * 0.04f, 0.44f, 1.96f}, {0.03f, 0.02f, 0.03f}, 3, 6, kSkin);
    }
    // Legs: thigh out and down from the body, shin down to a splayed foot with claws.
    const int legs[4] = {LegFL, LegFR, LegBL, LegBR};
    // Each leg is one rigid part: it turns about its pivot as a whole, and the knee does not bend.
    for (int i = 0; i < 4; ++i) {
        const RigPart& leg = rig->parts[static_cast<size_t>(legs[i])];
        const float s = leg.pivot.x > 0 ? 1.0f : -1.0f;
        const bool front = leg.pivot.z > 0;
        b.setPart(legs[i]);
        // Moved inwards and down from the pivot so that the thigh's open end is buried in the
        // body, even when the leg swings.
        const Vector3 hip = leg.pivot + Vector3{-s * 0.05f, -0.02f, 0};
        // Front knees point slightly forwards and hind knees backwards, at z = 0.6 and -0.53.
        const Vector3 knee{s * 0.56f, 0.22f, leg.pivot.z + (front ? 0.05f : -0.08f)};
        const Vector3 ankle{s * 0.6f, 0.05f, knee.z + 0.06f};
        b.tube(hip, knee, front ? 0.085f : 0.11f, 0.06f, 7, atlas::band(kSkin, 0.2f, 0.5f));
        b.tube(knee, ankle, 0.06f, 0.045f, 6, atlas::band(kSkin, 0.2f, 0.5f));
        // Centred at y = 0.035 with a half height of 0.03, so the sole ends 0.005 above the
        // ground.
        b.ellipsoid(ankle + Vector3{0, -0.015f, 0.07f}, {0.08f, 0.03f, 0.12f}, 3, 7, atlas::band(kSkin, 0.3f, 0.6f));
        for (int toe = -1; toe <= 1; ++toe)
            b.cone(ankle + Vector3{static_cast<float>(toe) * 0.045f, -0.02f, 0.16f},
                   ankle + Vector3{static_cast<float>(toe) * 0.06f, -0.04f, 0.24f}, 0.015f, 3, kDark);
    }
    b.build(mesh);
    mesh.recipe = "crocodile";
    // Taken after the last vertex was added, so the bytes match the mesh's vertices one for one.
    // The rig is registered only when it is complete, under the same name as the mesh's recipe.
    rig->vertexParts = b.parts();
    registerRig("crocodile", rig);
}

}  // namespace sj
