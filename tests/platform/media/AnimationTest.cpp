// Clip animation: cross-fades over 0.3 s, the last request of a frame or physics step,
// per-clip speed, wrap modes, pause.
#include <functional>

#include "MediaTestSupport.h"
#include "platform/core/TimeState.h"
#include "platform/media/Animation.h"

namespace sj::test {
namespace {

// Runs its lists of clip requests in every Update or every physics step.
class ClipRequester : public Component {
public:
    static void Describe(ClassBuilder<ClipRequester>&) {}
    // Requests are made in list order, so the last entry is the one expected to win.
    std::vector<std::string> perFrame, perStep;
    std::function<std::vector<std::string>(int)> stepPlan;  // requests of physics step n
    int steps = 0;
    void Update() override {
        for (const auto& c : perFrame) GetComponent<Animation>()->CrossFade(c);
    }
    void FixedUpdate() override {
        for (const auto& c : perStep) GetComponent<Animation>()->CrossFade(c);
        // Calling an empty std::function throws, so the plan is optional. Its requests come after
        // those of perStep and therefore override them within the step.
        if (stepPlan)
            for (const auto& c : stepPlan(steps)) GetComponent<Animation>()->CrossFade(c);
        // Counted after the plan has run, so the first step passes 0 to stepPlan.
        ++steps;
    }
};

class AnimationTest : public MediaTest {
protected:
    AnimationTest() {
        ClassRegistry::global().add<ClipRequester>("ClipRequester");
        obj = engine.createObject("Croc");
        anim = obj->AddComponent<Animation>();
        // These five clips are the count that the tests of unknown names and of copies expect from
        // GetClipCount.
        anim->AddClip("idleStand", 2, WrapMode::Loop);
        anim->AddClip("walk", 1, WrapMode::Loop);
        anim->AddClip("run", 1, WrapMode::Loop);
        anim->AddClip("swim", 1, WrapMode::Loop);
        anim->AddClip("biteHigh", 1, WrapMode::Once);
    }
    // The state is dereferenced without a check, so the clip must have been added before.
    float weight(const char* clip) { return anim->state(clip)->weight; }

    GameObject* obj = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, CrossFadeFadesInOverThreeTenthsAndStopsTheOthersOfTheLayer) {
    anim->Play("idleStand");
    anim->AddClip("blink", 1, WrapMode::Loop);
    (*anim)["blink"].layer = 1;
    anim->Play("blink");
    engine.frame(0.1);
    ASSERT_TRUE(anim->CrossFade("walk"));
    EXPECT_EQ(anim->currentClip(), "walk");

    // Each frame of 0.1 s adds a third of the 0.3 s fade, and idleStand loses what walk gains, so
    // the two weights keep a sum of 1.
    const float expectWalk[] = {1.0f / 3, 2.0f / 3, 1.0f};
    for (float w : expectWalk) {
        engine.frame(0.1);
        EXPECT_NEAR(weight("walk"), w, 1e-4f);
        EXPECT_NEAR(weight("idleStand"), 1 - w, 1e-4f);
    }
    EXPECT_FALSE(anim->IsPlaying("idleStand"));
    EXPECT_TRUE(anim->IsPlaying("walk"));
    EXPECT_TRUE(anim->IsPlaying("blink")) << "another layer is left alone";
    EXPECT_FLOAT_EQ(weight("blink"), 1);
    EXPECT_NEAR(anim->state("walk")->time, 0.3f, 1e-5f);

    // The weights the renderer reads.
    auto weights = anim->clipWeights();
    // Only walk and blink are left: idleStand stopped when its weight reached 0, and a stopped
    // clip is not listed.
    ASSERT_EQ(weights.size(), 2u);
    EXPECT_EQ(weights[0].clip, "walk");
    EXPECT_FLOAT_EQ(weights[0].weight, 1);
}

TEST_F(AnimationTest, CrossFadeBackMidwayFadesAtTheSameRateFromTheCurrentWeights) {
    anim->Play("idleStand");
    anim->CrossFade("walk");
    engine.frame(0.1);  // walk 1/3, idle 2/3
    anim->CrossFade("idleStand");
    engine.frame(0.05);
    // The way back starts from idle 2/3 and walk 1/3, and 0.05 s moves each by 1/6: idle to 5/6,
    // walk to 1/6. The next 0.05 s finishes the fade, after 0.1 s rather than a full 0.3 s.
    EXPECT_NEAR(weight("idleStand"), 2.0f / 3 + 1.0f / 6, 1e-4f);
    EXPECT_NEAR(weight("walk"), 1.0f / 6, 1e-4f);
    engine.frame(0.05);
    EXPECT_FALSE(anim->IsPlaying("walk"));
    EXPECT_FLOAT_EQ(weight("idleStand"), 1);
}

TEST_F(AnimationTest, RequestingTheSameClipInEveryStepDoesNotHoldItsFadeBack) {
    anim->Play("idleStand");
    auto* req = obj->AddComponent<ClipRequester>();
    req->perStep = {"walk"};
    // 14 steps of 0.02 s make 0.28 s, just short of the fade, so idleStand still has a small
    // weight. If each request restarted the fade, walk would never get there.
    for (int i = 0; i < 14; ++i) engine.frame(0.02);
    EXPECT_TRUE(anim->IsPlaying("idleStand"));
    engine.frame(0.02);  // 0.3 s of steps
    EXPECT_FALSE(anim->IsPlaying("idleStand"));
    EXPECT_FLOAT_EQ(weight("walk"), 1);
}

TEST_F(AnimationTest, TheLastRequestOfAFrameShows) {
    anim->Play("idleStand");
    auto* req = obj->AddComponent<ClipRequester>();
    // Both are asked for in the same Update. Run replaces walk before anything is shown, yet still
    // gets the full 0.1 s of this frame, hence its weight of 1/3.
    req->perFrame = {"walk", "run"};
    engine.frame(0.1);
    EXPECT_FALSE(anim->IsPlaying("walk")) << "asked for first in the frame, never shown";
    EXPECT_NEAR(weight("run"), 1.0f / 3, 1e-4f);
    EXPECT_EQ(anim->currentClip(), "run");

    // A physics step asks for one clip, the frame's Update for another afterwards.
    req->perStep = {"swim"};
    req->perFrame = {"biteHigh"};
    // In each frame the physics step asks for swim first and Update then for biteHigh. Five frames
    // of 0.02 s give biteHigh 0.1 s of its fade, which would be less if the swim requests in
    // between reset it.
    for (int i = 0; i < 5; ++i) engine.frame(0.02);
    EXPECT_EQ(anim->currentClip(), "biteHigh");
    EXPECT_FALSE(anim->IsPlaying("swim"));
    EXPECT_NEAR(weight("biteHigh"), 0.1f / 0.3f, 1e-4f) << "the fade is not held back by the steps";
}

TEST_F(AnimationTest, TheLastRequestOfAPhysicsStepShows) {
    anim->Play("idleStand");
    auto* req = obj->AddComponent<ClipRequester>();
    // Every step turns (walk) and then stands still (idleStand), as a turn in place does.
    req->perStep = {"walk", "idleStand"};
    // At 0.04 s a frame holds two physics steps, so ten frames run twenty. Each step ends on
    // idleStand, which must stay at full weight although walk is asked for twenty times.
    for (int i = 0; i < 10; ++i) engine.frame(0.04);  // two steps per frame
    EXPECT_EQ(req->steps, 20);
    EXPECT_FALSE(anim->IsPlaying("walk"));
    EXPECT_FLOAT_EQ(weight("idleStand"), 1);

    // Two steps in one frame asking for different clips: the second step's shows.
    req->perStep.clear();
    // The step counter stands at 20 here, so the first step of the next frame is even and asks for
    // swim, the second is odd and asks for run. An odd number of steps before this would swap the
    // two.
    req->stepPlan = [](int n) { return std::vector<std::string>{n % 2 == 0 ? "swim" : "run"}; };
    engine.frame(0.04);
    EXPECT_EQ(anim->currentClip(), "run");
    EXPECT_FALSE(anim->IsPlaying("swim"));
}

TEST_F(AnimationTest, PerClipSpeed) {
    (*anim)["walk"].speed = 2;
    anim->Play("walk");
    // 0.25 s at speed 2 moves the clip on by 0.5 s.
    engine.frame(0.25);
    EXPECT_NEAR(anim->state("walk")->time, 0.5f, 1e-5f);

    // A clip that plays once ends after its length over its speed.
    (*anim)["biteHigh"].speed = 2;
    anim->Play("biteHigh");
    // The 1 s clip at speed 2 lasts 0.5 s: it is halfway after this frame and ends with the next
    // one.
    engine.frame(0.25);
    EXPECT_TRUE(anim->IsPlaying("biteHigh"));
    engine.frame(0.25);
    EXPECT_FALSE(anim->IsPlaying("biteHigh"));
}

TEST_F(AnimationTest, PausedTimeFreezesFadesAndClips) {
    anim->Play("idleStand");
    anim->CrossFade("walk");
    engine.frame(0.1);
    // With a time scale of 0 the five frames, 0.5 s in all, would be enough to end the fade if it
    // ran on unscaled time.
    engine.time().setTimeScale(0);
    for (int i = 0; i < 5; ++i) engine.frame(0.1);
    EXPECT_NEAR(weight("walk"), 1.0f / 3, 1e-4f);
    EXPECT_NEAR(anim->state("walk")->time, 0.1f, 1e-5f);
    engine.time().setTimeScale(1);
    // Two thirds of the fade are left, which is exactly 0.2 s once time runs again.
    engine.frame(0.2);
    EXPECT_FLOAT_EQ(weight("walk"), 1);
}

TEST_F(AnimationTest, UnknownClipNamesLogOnceAndChangeNothing) {
    anim->Play("walk");
    EXPECT_FALSE(anim->CrossFade("Eating"));
    EXPECT_FALSE(anim->CrossFade("Eating"));
    EXPECT_FALSE(anim->Play("Eating"));
    (*anim)["Eating"].speed = 0.7f;  // a spare state: no crash, no new clip
    // Two CrossFade calls, one Play and one index access use the unknown name, but the error is
    // logged once per name, not per call.
    EXPECT_EQ(errorsWith("'Eating'"), 1);
    EXPECT_EQ(anim->GetClipCount(), 5);
    EXPECT_EQ(anim->currentClip(), "walk");
    EXPECT_FLOAT_EQ(weight("walk"), 1);
}

TEST_F(AnimationTest, WrapModesDecideTheSampledTimeAndTheEnd) {
    // After 1.25 s a 1 s clip is 0.25 s into its second pass: Loop samples 0.25, PingPong runs
    // backwards and samples 1 - 0.25 = 0.75, and ClampForever holds the end at 1. For Once the
    // sampled value is not compared, since the clip has ended and has no weight entry.
    struct Case {
        WrapMode mode;
        float sampled;  // after 1.25 s of a 1 s clip
        bool playing;
    } cases[] = {{WrapMode::Once, 0, false},
                 {WrapMode::Loop, 0.25f, true},
                 {WrapMode::PingPong, 0.75f, true},
                 {WrapMode::ClampForever, 1.0f, true},
                 {WrapMode::Default, 0.25f, true}};  // takes the component's mode (Loop here)
    anim->wrapMode = WrapMode::Loop;
    for (const Case& c : cases) {
        anim->AddClip("test", 1, c.mode);
        // Several modes leave the clip playing, and Play does not rewind a playing clip, so
        // without Stop the next case would go on from the old time.
        anim->Stop();
        anim->Play("test");
        for (int i = 0; i < 5; ++i) engine.frame(0.25);
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(anim->IsPlaying("test"), c.playing);
        auto w = anim->clipWeights();
        if (c.playing) {
            ASSERT_EQ(w.size(), 1u);
            EXPECT_NEAR(w[0].time, c.sampled, 1e-5f);
        } else {
            EXPECT_TRUE(w.empty());
        }
    }
}

TEST_F(AnimationTest, PlayDoesNotRewindAPlayingClipAndTheDefaultClipStartsOnEnable) {
    anim->Play("walk");
    engine.frame(0.25);
    anim->Play("walk");
    EXPECT_NEAR(anim->state("walk")->time, 0.25f, 1e-5f);

    GameObject* other = engine.createObject("Deer");
    // Kept inactive while the clip is added and named, so that activation is the moment at which
    // the default clip can start.
    other->SetActive(false);
    auto* a2 = other->AddComponent<Animation>();
    a2->AddClip("Idle", 1, WrapMode::Loop);
    a2->clip = "Idle";
    EXPECT_FALSE(a2->isPlaying());
    other->SetActive(true);
    EXPECT_TRUE(a2->IsPlaying("Idle"));
}

TEST_F(AnimationTest, ACopyHasItsOwnClipsAndPlayback) {
    // The default clip differs from the one played below, so the copy's current clip shows whether
    // it took over the running playback or started afresh.
    anim->clip = "idleStand";
    (*anim)["walk"].speed = 1.5f;
    anim->Play("walk");
    GameObject* copy = Instantiate(*obj);
    auto* a2 = copy->GetComponent<Animation>();
    ASSERT_NE(a2, nullptr);
    EXPECT_EQ(a2->GetClipCount(), 5);
    EXPECT_FLOAT_EQ((*a2)["walk"].speed, 1.5f);
    EXPECT_EQ(a2->currentClip(), "idleStand") << "the copy starts with its default clip";
    // Fading the copy to another clip must not reach the original, which would show if the two
    // shared their states.
    a2->CrossFade("run");
    EXPECT_EQ(anim->currentClip(), "walk");
}

}  // namespace
}  // namespace sj::test
