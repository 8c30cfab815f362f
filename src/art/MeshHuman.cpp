/*
 * Builds the person mesh and the rig that moves it. buildHuman sets the joint pivots, then adds
 * the shapes that follow each joint, and registers the rig under the same name it writes to
 * mesh.recipe, which is how poseRiggedMesh finds it. The rig calls pose with an action and a phase
 * from 0 to 1, and pose answers with joint angles in degrees relative to the parent part.
 */
#include "art/MeshHuman.h"

#include <cmath>
#include <memory>

#include "art/MeshAtlas.h"
#include "art/MeshBuilder.h"
#include "art/MeshRig.h"
#include "platform/media/Mesh.h"

namespace sj {
namespace {

using namespace human;
using rigmotion::ease;
using rigmotion::pulse;
using rigmotion::wave;

// Sets only the joints an action moves. blendRotations refills p with default poses before each
// call, so the other joints stay as built. A negative x angle swings a hanging limb toward +z, the
// way the person faces.
void pose(RigAction action, float phase, std::vector<PartPose>& p) {
    switch (action) {
        case RigAction::Idle:
        case RigAction::Up:
            p[Chest].euler.x = 1.5f * wave(phase);
            p[Head].euler.y = 12.0f * wave(phase, 0.1f);
            p[ArmUL].euler.z = -5.0f - 1.5f * wave(phase);
            p[ArmUR].euler.z = 5.0f + 1.5f * wave(phase);
            p[ArmLL].euler.x = p[ArmLR].euler.x = -8.0f;
            p[Hips].offset.y = 0.005f * wave(phase);
            break;
        case RigAction::Walk:
        case RigAction::Swim:
        case RigAction::Run: {
            const bool run = action == RigAction::Run;
            const float s = wave(phase), c = std::cos(phase * 6.2831853f);
            const float leg = run ? 48.0f : 28.0f, arm = run ? 45.0f : 24.0f;
            // The legs swing in opposition, and each arm goes against the leg on its own side:
            // walking at phase 0.25, the left leg is at -28 and the left arm at 24.
            p[LegUL].euler.x = -leg * s;
            p[LegUR].euler.x = leg * s;
            // Knees bend as the leg swings through.
            p[LegLL].euler.x = (run ? 75.0f : 35.0f) * std::max(0.0f, wave(phase, 0.15f));
            // The clamp keeps a knee from bending forward, and the minus sign puts the two knees
            // half a cycle apart. Running at phase 0.1, the left knee is at its full 75 degrees
            // and this one at 0.
            p[LegLR].euler.x = (run ? 75.0f : 35.0f) * std::max(0.0f, -wave(phase, 0.15f));
            p[ArmUL].euler.x = arm * s;
            p[ArmUR].euler.x = -arm * s;
            p[ArmUL].euler.z = -6.0f;
            p[ArmUR].euler.z = 6.0f;
            p[ArmLL].euler.x = p[ArmLR].euler.x = run ? -85.0f : -18.0f;
            // The absolute cosine peaks twice per cycle, as the legs pass each other, so the body
            // rises once per step. Running also sinks it, giving -0.04 to 0.01.
            p[Hips].offset.y = (run ? 0.05f : 0.02f) * std::fabs(c) - (run ? 0.04f : 0.0f);
            p[Hips].euler.y = 6.0f * s;
            p[Chest].euler.y = -9.0f * s;
            p[Chest].euler.x = run ? 14.0f : 3.0f;
            p[Head].euler.x = run ? -8.0f : 0.0f;
            break;
        }
        case RigAction::Eat: {
            const float bite = 0.5f + 0.5f * wave(phase * 2);
            p[ArmUR].euler.x = -60.0f;
            p[ArmLR].euler.x = -95.0f - 15.0f * bite;
            p[ArmUL].euler.x = -40.0f;
            p[ArmLL].euler.x = -90.0f;
            p[Head].euler.x = 8.0f * bite;
            break;
        }
        case RigAction::Attack:
        case RigAction::Kick: {
            const float wind = pulse(phase, 0.3f, 0.35f, 0.45f);
            // Both pulses start rising at phase 0, so wind-up and strike overlap. At 0.45 the
            // wind-up is gone and the strike is full, which puts the right upper arm at -95 and
            // the chest at -20.
            const float strike = pulse(phase, 0.45f, 0.6f, 1.0f);
            p[Chest].euler.y = 25.0f * wind - 20.0f * strike;
            p[ArmUR].euler.x = 40.0f * wind - 95.0f * strike;
            p[ArmLR].euler.x = -100.0f * wind - 10.0f * strike;
            p[ArmUL].euler.x = -30.0f;
            p[ArmLL].euler.x = -70.0f;
            p[LegUL].euler.x = -20.0f * strike;
            p[LegUR].euler.x = 15.0f * strike;
            break;
        }
        case RigAction::Death: {
            // Reaches 1 at phase 0.7 and stays there, so the body lies still for the rest of the
            // clip. Every part descends from the hips, so turning and lowering them lays the whole
            // person down.
            const float d = ease(0.0f, 0.7f, phase);
            p[Hips].euler.x = -88.0f * d;
            p[Hips].offset.y = -0.8f * d;
            p[Hips].offset.z = -0.3f * d;
            p[ArmUL].euler.z = -75.0f * d;
            p[ArmUR].euler.z = 75.0f * d;
            p[LegUL].euler.z = -10.0f * d;
            p[LegUR].euler.z = 12.0f * d;
            p[LegLL].euler.x = 20.0f * d;
            p[Head].euler.y = 35.0f * d;
            break;
        }
    }
}

}  // namespace

void buildHuman(Mesh& mesh) {
    using namespace atlas;
    MeshBuilder b;
    auto rig = std::make_shared<MeshRig>();
    // Pivots are in model space, not relative to the parent. Parents need lower indices than their
    // children, because MeshRig::matrices works through the parts in order.
    rig->parts.resize(PartCount);
    rig->parts[Hips] = {{0, 0.95f, 0}, -1};
    rig->parts[Chest] = {{0, 1.02f, 0}, Hips};
    rig->parts[Head] = {{0, 1.48f, 0}, Chest};
    rig->parts[ArmUL] = {{-0.21f, 1.41f, 0}, Chest};
    rig->parts[ArmLL] = {{-0.245f, 1.13f, 0}, ArmUL};
    rig->parts[ArmUR] = {{0.21f, 1.41f, 0}, Chest};
    rig->parts[ArmLR] = {{0.245f, 1.13f, 0}, ArmUR};
    rig->parts[LegUL] = {{-0.1f, 0.93f, 0}, Hips};
    rig->parts[LegLL] = {{-0.1f, 0.5f, 0}, LegUL};
    rig->parts[LegUR] = {{0.1f, 0.93f, 0}, Hips};
    rig->parts[LegLR] = {{0.1f, 0.5f, 0}, LegUR};
    rig->pose = &pose;

    b.setPart(Hips);
    b.tube({0, 0.84f, 0}, {0, 1.0f, 0}, 0.165f, 0.165f, 8, kTrousers, true, 0.7f);
    b.setPart(Chest);
    b.tube({0, 0.98f, 0}, {0, 1.44f, 0}, 0.165f, 0.2f, 8, kShirt, true, 0.62f);
    b.ellipsoid({0, 1.42f, 0}, {0.2f, 0.06f, 0.125f}, 2, 8, band(kShirt, 0.8f, 1.0f), 0, 1);
    b.setPart(Head);
    b.tube({0, 1.44f, 0}, {0, 1.53f, 0}, 0.05f, 0.05f, 6, kFace, false);
    b.ellipsoid({0, 1.62f, 0.01f}, {0.105f, 0.125f, 0.115f}, 6, 10, kFace);
    // Hair: a cap over the top and back of the head.
    b.setFrame({0, 1.635f, -0.012f}, Quaternion::Euler(-18, 0, 0));
    b.ellipsoid({0, 0, 0}, {0.115f, 0.12f, 0.125f}, 3, 10, kHair, 0.15f, 1.0f);
    b.setFrame({0, 0, 0});
    // Eyes and the nose.
    for (int s = -1; s <= 1; s += 2)
        b.ellipsoid({static_cast<float>(s) * 0.04f, 1.635f, 0.112f}, {0.016f, 0.016f, 0.008f}, 2, 5, kDark);
    b.cone({0, 1.6f, 0.11f}, {0, 1.59f, 0.14f}, 0.018f, 4, kFace);
    for (int s = -1; s <= 1; s += 2) {
        const float x = static_cast<float>(s);
        const int upper = s < 0 ? ArmUL : ArmUR, lower = s < 0 ? ArmLL : ArmLR;
        b.setPart(upper);
        b.tube({x * 0.21f, 1.43f, 0}, {x * 0.245f, 1.13f, 0}, 0.058f, 0.046f, 6, band(kShirt, 0.5f, 1.0f));
        b.setPart(lower);
        // Starts 0.01 above the end of the upper arm, so the two tubes overlap at the elbow.
        b.tube({x * 0.245f, 1.14f, 0}, {x * 0.26f, 0.87f, 0.01f}, 0.044f, 0.036f, 6, kFace);
        b.ellipsoid({x * 0.262f, 0.82f, 0.015f}, {0.035f, 0.06f, 0.045f}, 3, 6, kFace);
        const int thigh = s < 0 ? LegUL : LegUR, shin = s < 0 ? LegLL : LegLR;
        b.setPart(thigh);
        b.tube({x * 0.1f, 0.93f, 0}, {x * 0.1f, 0.49f, 0.005f}, 0.085f, 0.062f, 7, kTrousers);
        b.setPart(shin);
        b.tube({x * 0.1f, 0.51f, 0.005f}, {x * 0.1f, 0.09f, -0.01f}, 0.06f, 0.045f, 7, kTrousers);
        b.box({x * 0.1f, 0.04f, 0.045f}, {0.1f, 0.08f, 0.25f}, kShoes);
    }
    b.build(mesh);
    mesh.recipe = "human";
    // Taken after all shapes are added: poseRiggedMesh refuses the rig unless this holds four
    // bytes for every mesh vertex.
    rig->vertexParts = b.parts();
    registerRig("human", rig);
}

}  // namespace sj
