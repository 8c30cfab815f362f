// Animation state machines: parameters by name pick states, transitions cross-fade,
// unknown names are reported once and do no harm.
#include "MediaTestSupport.h"
#include "platform/media/Animator.h"

namespace sj::test {
namespace {

// Builds one transition condition; the defaults make when("dead") mean that the bool is set, and
// M::IfNot turns it round.
AnimatorCondition when(const char* parameter, AnimatorConditionMode mode = AnimatorConditionMode::If,
                       float threshold = 0) {
    return {parameter, mode, threshold};
}

// The machine of a walking person: "idle", "walk", "run", "dead" bools and a "speed" float.
void buildPerson(Animator& a) {
    using M = AnimatorConditionMode;
    // The last number is the starting value: idle is on, so the person stands at first, and a
    // speed of 1 leaves the walk at its normal rate.
    a.parameters = {{"idle", AnimatorParameterType::Bool, 1},
                    {"walk", AnimatorParameterType::Bool, 0},
                    {"run", AnimatorParameterType::Bool, 0},
                    {"dead", AnimatorParameterType::Bool, 0},
                    {"speed", AnimatorParameterType::Float, 1}};
    // Only walk names a parameter in its last field, so "speed" scales that state alone. The
    // number after the clip name is the clip's length in seconds.
    a.states = {{"idle", "Idle", 2, true, 1, ""},
                {"walk", "Walk", 1, true, 1, "speed"},
                {"run", "Run", 0.5f, true, 1, ""},
                {"dead", "Death", 1, false, 1, ""}};
    // An empty source name lets a transition start from whichever state is current. Each entry
    // rules out the bools of those above it, giving the priority dead, run, walk, idle, and for
    // any combination at most one entry applies. With walk and run both set, for instance, only
    // the run entry holds.
    a.transitions = {{"", "dead", {when("dead")}, 0.1f, -1},
                     {"", "run", {when("run"), when("dead", M::IfNot)}, 0.25f, -1},
                     {"", "walk", {when("walk"), when("run", M::IfNot), when("dead", M::IfNot)}, 0.25f, -1},
                     {"", "idle", {when("idle"), when("walk", M::IfNot), when("run", M::IfNot),
                                   when("dead", M::IfNot)}, 0.25f, -1}};
}

class AnimatorTest : public MediaTest {
protected:
    AnimatorTest() {
        obj = engine.createObject("Person");
        // Inactive while the machine is filled in, so it is first enabled with its parameters,
        // states and transitions in place.
        obj->SetActive(false);
        animator = obj->AddComponent<Animator>();
        buildPerson(*animator);
        obj->SetActive(true);
    }
    void frames(int n, double dt = 0.05) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }

    GameObject* obj = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, BoolParametersChooseTheState) {
    // The cases run in order on one machine, so each starts in the state the previous one left.
    // Two of them set walk together with a stronger bool to check the priority.
    struct Case {
        bool idle, walk, run, dead;
        const char* state;
    } cases[] = {{true, false, false, false, "idle"}, {false, true, false, false, "walk"},
                 {false, false, true, false, "run"},  {false, true, true, false, "run"},
                 {true, false, false, false, "idle"}, {false, false, false, true, "dead"},
                 {false, true, false, true, "dead"}};
    for (const Case& c : cases) {
        animator->SetBool("idle", c.idle);
        animator->SetBool("walk", c.walk);
        animator->SetBool("run", c.run);
        animator->SetBool("dead", c.dead);
        // Ten frames are 0.5 s, twice the longest blend of 0.25 s, so each transition is over
        // before the next case.
        frames(10);
        EXPECT_EQ(animator->currentState(), c.state)
            << c.idle << c.walk << c.run << c.dead;
        EXPECT_EQ(animator->GetBool("walk"), c.walk);
    }
    EXPECT_EQ(animator->currentClip(), "Death");
    EXPECT_TRUE(errors.empty());
}

TEST_F(AnimatorTest, ATransitionCrossFadesOverItsDuration) {
    // Idle gathers 0.1 s of play time here, which counts towards the 0.25 s checked further down.
    frames(2);
    animator->SetBool("idle", false);
    animator->SetBool("walk", true);
    engine.frame(0.05);  // the transition is taken in this frame, the blend starts at 0
    EXPECT_EQ(animator->currentState(), "walk");
    ASSERT_TRUE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(animator->transitionBlend(), 0);
    engine.frame(0.1);
    auto w = animator->clipWeights();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].clip, "Idle");
    // 0.1 s of a 0.25 s blend gives 0.4 to the new state and leaves 0.6 to the old one. Idle's
    // time is 0.1 s before the change, 0.05 s in the frame that took it and 0.1 s of blending.
    EXPECT_NEAR(w[0].weight, 0.6f, 1e-5f);
    EXPECT_NEAR(w[0].time, 0.25f, 1e-5f) << "the old state runs on while it fades out";
    EXPECT_EQ(w[1].clip, "Walk");
    EXPECT_NEAR(w[1].weight, 0.4f, 1e-5f);
    // Together with the 0.1 s before, this completes the 0.25 s, and only the new state's clip
    // remains.
    engine.frame(0.15);
    EXPECT_FALSE(animator->IsInTransition());
    ASSERT_EQ(animator->clipWeights().size(), 1u);
    EXPECT_FLOAT_EQ(animator->clipWeights()[0].weight, 1);
}

TEST_F(AnimatorTest, TheSpeedParameterScalesItsStateAndPauseFreezes) {
    animator->SetBool("idle", false);
    animator->SetBool("walk", true);
    // This frame only takes the transition, so walk is still at time 0 when its speed changes.
    engine.frame(0.05);
    animator->SetFloat("speed", 1.3f);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1.3f);
    frames(4);
    // Four frames of 0.05 s are 0.2 s, and the speed of 1.3 stretches them to 0.26 s of clip time.
    EXPECT_NEAR(animator->currentStateTime(), 0.2f * 1.3f, 1e-5f);
    engine.time().setTimeScale(0);
    frames(4);
    EXPECT_NEAR(animator->currentStateTime(), 0.2f * 1.3f, 1e-5f);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersLogOnceAndChangeNothing) {
    for (int i = 0; i < 3; ++i) {
        animator->SetBool("cinamatic", true);
        // The type is checked, not converted: writing 2 to a Bool is refused, and walk must still
        // read false afterwards.
        animator->SetFloat("walk", 2);
    }
    EXPECT_FALSE(animator->GetBool("cinamatic"));
    // Reading an unknown parameter returns zero or false and is logged as well, once for each
    // name.
    EXPECT_EQ(animator->GetInteger("lives"), 0);
    EXPECT_EQ(errorsWith("no parameter named 'cinamatic'"), 1);
    EXPECT_EQ(errorsWith("'walk' is a Bool, not a Float"), 1);
    EXPECT_EQ(errorsWith("'lives'"), 1);
    EXPECT_FALSE(animator->GetBool("walk"));
    frames(5);
    EXPECT_EQ(animator->currentState(), "idle");
}

TEST_F(AnimatorTest, ATriggerIsUsedUpAndExitTimeWaitsForTheClipsEnd) {
    GameObject* deer = engine.createObject("Deer");
    auto* a = deer->AddComponent<Animator>();
    a->parameters = {{"hit", AnimatorParameterType::Trigger, 0}};
    a->states = {{"idle", "Idle", 2, true, 1, ""}, {"flinch", "Hit", 0.5f, false, 1, ""}};
    // The way into flinch has no blend and happens in the frame that sees the trigger. The way
    // back has no condition, but its exit time of 1.0 holds it until the clip has played through
    // once; -1 sets no such wait.
    a->transitions = {{"idle", "flinch", {when("hit")}, 0, -1}, {"flinch", "idle", {}, 0.1f, 1.0f}};
    animator = a;
    frames(1);
    animator->SetTrigger("hit");
    engine.frame(0.05);
    EXPECT_EQ(animator->currentState(), "flinch");
    frames(8);  // 0.4 s of a 0.5 s clip
    EXPECT_EQ(animator->currentState(), "flinch");
    // The clip's 0.5 s are reached within these two frames, which lets the unconditional
    // transition go.
    frames(2);
    EXPECT_EQ(animator->currentState(), "idle");
    // If the trigger were still set, the machine would jump to flinch again within these frames,
    // as that transition takes no time.
    frames(4);
    EXPECT_EQ(animator->currentState(), "idle") << "the trigger was used up by the first flinch";
}

TEST_F(AnimatorTest, EnablingStartsOverInTheDefaultStateAndADisabledMachineHolds) {
    // A camera rig whose flight waits until the machine is switched on.
    GameObject* cam = engine.createObject("Cam");
    auto* rig = cam->AddComponent<Animator>();
    rig->SetEnabled(false);
    rig->parameters = {{"cinamatic", AnimatorParameterType::Bool, 0}};
    rig->states = {{"still", "", 1, true, 1, ""}, {"flight", "SuccessFlight", 7, false, 1, ""}};
    rig->transitions = {{"still", "flight", {when("cinamatic")}, 0, -1}};
    // Parameters can be set while the machine is disabled; the value waits and takes effect after
    // enabling.
    rig->SetBool("cinamatic", true);
    frames(4);
    EXPECT_EQ(rig->currentState(), "") << "never ran while disabled";

    rig->SetEnabled(true);
    // Enabling enters the first state at once, without a frame. The transition is only looked at
    // in the next frame, although its condition has been true all along.
    EXPECT_EQ(rig->currentState(), "still");
    engine.frame(0.05);
    EXPECT_EQ(rig->currentState(), "flight");
    EXPECT_EQ(rig->currentClip(), "SuccessFlight");

    rig->SetEnabled(false);
    frames(4);
    rig->SetEnabled(true);
    // Switching off and on abandons the flight, even though the bool is still set; another frame
    // would be needed to take the transition again.
    EXPECT_EQ(rig->currentState(), "still");
    EXPECT_TRUE(rig->GetBool("cinamatic")) << "parameters keep their values";
}

}  // namespace
}  // namespace sj::test
