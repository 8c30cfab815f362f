/*
 * Runs two scale animations, a single punch and a repeating pulse, through a real Engine in fixed
 * frame lengths and reads the object's local scale between frames. The resting scale is in place
 * before an animation starts, because that is the value it has to come back to. Whether the
 * animation runs out, is started again, is switched off or its object is hidden, the final scale
 * is compared with plain equality, so a small leftover from the curve counts as a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/packages/PunchScaleTween.h"
#include "platform/packages/ScalePulse.h"

namespace sj {
namespace {

struct PunchCase {
    Vector3 start;
    Vector3 punch;
    float duration;
    int vibrato;
    float elasticity;
    double frame;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PunchCase.
void PrintTo(const PunchCase& c, std::ostream* os) {
    *os << "punch " << c.punch.x << " over " << c.duration << " s, vibrato " << c.vibrato
        << ", elasticity " << c.elasticity;
}

class PunchScale : public ::testing::TestWithParam<PunchCase> {};

TEST_P(PunchScale, SwellsThenEndsExactlyOnTheStartingScale) {
    const PunchCase& p = GetParam();
    Engine engine;
    GameObject* dialog = engine.createObject("Dialog");
    dialog->transform().setLocalScale(p.start);
    PunchScaleTween::Punch(*dialog, p.punch, p.duration, p.vibrato, p.elasticity);

    float highest = p.start.x, lowest = p.start.x;
    // The cast cuts the fraction off and two more frames make up for it: 0.35 s in frames of 0.1 s
    // gives 3 + 2 = 5 frames, or 0.5 s, so the tween is over before the last checks.
    const int frames = static_cast<int>(p.duration / p.frame) + 2;
    for (int i = 0; i < frames; ++i) {
        engine.frame(p.frame);
        highest = std::max(highest, dialog->transform().localScale().x);
        lowest = std::min(lowest, dialog->transform().localScale().x);
    }
    EXPECT_GT(highest, p.start.x + 0.5f * p.punch.x);
    EXPECT_LE(highest, p.start.x + p.punch.x);
    // Elasticity limits the swing below the start: from 0.7, a punch of 0.3 with elasticity 0.2
    // may dip to 0.64, and elasticity 0 allows no dip beyond rounding.
    EXPECT_GE(lowest, p.start.x - p.punch.x * p.elasticity - 1e-6f);
    EXPECT_EQ(dialog->transform().localScale(), p.start);  // exactly, not nearly
    EXPECT_FALSE(dialog->GetComponent<PunchScaleTween>()->playing);
}

INSTANTIATE_TEST_SUITE_P(Cases, PunchScale,
                         ::testing::Values(PunchCase{{1, 1, 1}, {1.5f, 1.5f, 0}, 1, 10, 1, 0.02},
                                           PunchCase{{0.7f, 2, 1}, {0.3f, 0, 0}, 0.5f, 3, 0.2f, 1.0 / 60},
                                           PunchCase{{1, 1, 1}, {0.5f, 0.5f, 0.5f}, 0.35f, 1, 0, 0.1}));

TEST(PunchScaleAgain, APunchDuringABounceKeepsTheRestingScale) {
    Engine engine;
    GameObject* dialog = engine.createObject("Dialog");
    dialog->transform().setLocalScale({2, 2, 2});
    PunchScaleTween::Punch(*dialog, {1.5f, 1.5f, 0}, 1);
    for (int i = 0; i < 3; ++i) engine.frame(0.02);
    // Makes sure the second punch really starts from a swollen scale; from rest the test would
    // prove nothing.
    ASSERT_NE(dialog->transform().localScale(), (Vector3{2, 2, 2}));
    PunchScaleTween::Punch(*dialog, {1.5f, 1.5f, 0}, 1);  // tapped again mid-bounce
    // The second punch must reuse the component, leaving one tween to write the scale.
    EXPECT_EQ(dialog->GetComponents<PunchScaleTween>().size(), 1u);
    for (int i = 0; i < 60; ++i) engine.frame(0.02);
    EXPECT_EQ(dialog->transform().localScale(), (Vector3{2, 2, 2}));
}

TEST(PunchScaleAgain, PauseHoldsTheBounceAndHidingEndsIt) {
    Engine engine;
    GameObject* dialog = engine.createObject("Dialog");
    PunchScaleTween::Punch(*dialog, {1.5f, 1.5f, 0}, 1);
    for (int i = 0; i < 3; ++i) engine.frame(0.02);
    const Vector3 held = dialog->transform().localScale();
    engine.time().setTimeScale(0);
    for (int i = 0; i < 10; ++i) engine.frame(0.02);
    EXPECT_EQ(dialog->transform().localScale(), held);
    dialog->SetActive(false);
    // No scale was set in this test, so rest is one. It has to be back at once, as no frame runs
    // after hiding.
    EXPECT_EQ(dialog->transform().localScale(), Vector3::one());
}

class Pulse : public ::testing::Test {
protected:
    // Members are initialised in this order: holder needs the engine, and pulse needs holder.
    Engine engine;
    GameObject* holder = engine.createObject("Level3");
    ScalePulse* pulse = holder->AddComponent<ScalePulse>();
    const Vector3 rest{2, 3, 1};
    void SetUp() override {
        holder->transform().setLocalScale(rest);
        pulse->scaleAmount = 0.1f;
        pulse->period = 1;
    }
};

TEST_F(Pulse, SwellsWhileOnAndSwitchedOffReturnsExactly) {
    for (int i = 0; i < 5; ++i) engine.frame(0.02);
    EXPECT_EQ(holder->transform().localScale(), rest);  // off: untouched

    pulse->SetPulsing(true);
    float highest = 0;
    // 37 frames make 0.74 s: past the top at 0.5 s but short of the full period of 1 s, so the
    // scale is still swollen when the pulse is switched off.
    for (int i = 0; i < 37; ++i) {
        engine.frame(0.02);
        highest = std::max(highest, holder->transform().localScale().x);
        EXPECT_GE(holder->transform().localScale().x, rest.x - 1e-6f);
    }
    EXPECT_NEAR(highest, rest.x * 1.1f, 1e-3f);  // the top at half a period
    ASSERT_NE(holder->transform().localScale(), rest);

    pulse->SetPulsing(false);
    EXPECT_EQ(holder->transform().localScale(), rest);
    for (int i = 0; i < 10; ++i) engine.frame(0.02);
    EXPECT_EQ(holder->transform().localScale(), rest);
}

TEST_F(Pulse, SwitchingOnTwiceDoesNotTakeTheSwollenScaleAsRest) {
    pulse->SetPulsing(true);
    for (int i = 0; i < 20; ++i) engine.frame(0.02);
    pulse->SetPulsing(true);  // every button press switches the chosen one on again
    for (int i = 0; i < 7; ++i) engine.frame(0.02);
    pulse->SetPulsing(false);
    EXPECT_EQ(holder->transform().localScale(), rest);
}

}  // namespace
}  // namespace sj
