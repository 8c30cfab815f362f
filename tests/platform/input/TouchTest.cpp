/*
 * Drives scripted fingers through an engine and checks both what scripts read from Input and what
 * UI elements receive. Touches are queued on InputState between frames; engine.frame() then
 * applies them, so nothing is visible until a frame runs. Phases that would collapse within one
 * frame are spread over several, which is why a begin and an end queued together show up in
 * consecutive frames. The later tests place a pad on a canvas and follow the same touches into
 * pointer events, button clicks and cancellation.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTestComponents.h"
#include "platform/ui/UiTestScene.h"

namespace sj::test {
namespace {

// The engine is declared first because input and ui are built from it, and members are destroyed
// in reverse order, so it also outlives them.
class Touches : public ::testing::Test {
protected:
    Engine engine;
    InputState input{engine};
    UiEventSystem ui{engine};
};

// The phases of all touches a script sees this frame, "id:phase" each.
std::string touchesNow() {
    // Indexed by the numeric value of the touch's phase, so the names must stay in the order of
    // that enum.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string out;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        if (!out.empty()) out += ' ';
        out += std::to_string(t.fingerId);
        out += ':';
        out += names[static_cast<int>(t.phase)];
    }
    return out;
}

TEST_F(Touches, ScriptedTouchBeginsInOneFrameAndEndsInTheNext) {
    input.touch(100, 200);
    input.touch(300, 400);  // a second finger at once
    std::vector<std::string> frames;
    for (int i = 0; i < 3; ++i) {
        engine.frame(0.02);
        frames.push_back(touchesNow());
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"0:Began 1:Began", "0:Ended 1:Ended", ""}));
}

TEST_F(Touches, FingerMovesAndRestsBetweenFrames) {
    input.touchBegan(4, {10, 10});
    engine.frame(0.02);
    // Both moves fall into one frame and are merged: the delta runs from (10, 10) to (20, 12),
    // giving (10, 2), not just the last step of (5, 2).
    input.touchMoved(4, {15, 10});
    input.touchMoved(4, {20, 12});
    engine.frame(0.02);
    EXPECT_EQ(touchesNow(), "4:Moved");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, 2}));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{20, 12}));
    engine.frame(0.02);
    EXPECT_EQ(touchesNow(), "4:Stationary");
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
    input.touchCanceled(4);
    engine.frame(0.02);
    EXPECT_EQ(touchesNow(), "4:Canceled");
}

TEST_F(Touches, QuickTapBetweenFramesIsStillSeenBegunThenEnded) {
    input.touchBegan(0, {50, 50});
    input.touchEnded(0, {50, 50});
    // Three queued events for one finger need three frames, as each shows a single phase. The
    // fourth frame has nothing left to apply, so the finger rests at its new position.
    input.touchBegan(0, {60, 60});  // the same finger again, after its tap
    std::vector<std::string> frames;
    for (int i = 0; i < 4; ++i) {
        engine.frame(0.02);
        frames.push_back(touchesNow());
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"0:Began", "0:Ended", "0:Began", "0:Stationary"}));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{60, 60}));
}

TEST_F(Touches, TouchPressesWhatIsUnderTheFinger) {
    GameObject* canvas = makeCanvas(engine);
    GameObject* pad = makeElement(canvas, "Pad", {0, 0}, {100, 100});
    auto* rec = pad->AddComponent<PointerRecorder>();
    int clicks = 0;
    pad->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // The pad is hit at (640, 360), and the release follows by itself in the next frame; the click
    // counts only then.
    input.touch(640, 360);
    engine.frame(0.02);
    EXPECT_EQ(rec->downs, 1);
    EXPECT_EQ(rec->ups, 0);
    EXPECT_EQ(rec->lastDown.pointerId, 0);
    EXPECT_EQ(rec->lastDown.pointerPress, pad);
    engine.frame(0.02);
    EXPECT_EQ(rec->ups, 1);
    EXPECT_EQ(clicks, 1);
    input.touch(10, 10);  // outside the pad
    engine.frame(0.02);
    engine.frame(0.02);
    EXPECT_EQ(rec->downs, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Touches, CanceledTouchReleasesWithoutAClick) {
    GameObject* pad = makeElement(makeCanvas(engine), "Pad", {0, 0}, {100, 100});
    auto* rec = pad->AddComponent<PointerRecorder>();
    int clicks = 0;
    pad->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    input.touchBegan(2, {640, 360});
    engine.frame(0.02);
    input.touchCanceled(2);
    engine.frame(0.02);
    EXPECT_EQ(rec->ups, 1);
    EXPECT_EQ(clicks, 0);
    // The pointer id is the finger id, so finger 2 must no longer be held after the cancel.
    EXPECT_FALSE(ui.pointerHeld(2));
}

TEST_F(Touches, PointerEventsAreHandledInsideTheFrameWithItsNumber) {
    GameObject* pad = makeElement(makeCanvas(engine), "Pad", {0, 0}, {100, 100});
    auto* rec = pad->AddComponent<PointerRecorder>();
    long long seenFrame = -1;
    struct FrameProbe : Component {
        long long* out;
        PointerRecorder* rec;
        void Update() override {
            // Stores only the first frame in which the press is already visible to Update; the
            // initial -1 means not seen yet.
            if (rec->downs == 1 && *out < 0) *out = Time::frameCount();
        }
    };
    auto* probe = engine.createObject("Probe")->AddComponent<FrameProbe>();
    // Update dereferences both pointers unchecked, so they must be set before the first frame
    // runs.
    probe->out = &seenFrame;
    probe->rec = rec;
    // An idle frame takes number 1, so the press is expected in frame 2.
    engine.frame(0.02);
    input.touch(640, 360);
    EXPECT_EQ(rec->downs, 0);
    engine.frame(0.02);
    EXPECT_EQ(seenFrame, 2) << "the press reached the element before the Update of frame 2";
}

}  // namespace
}  // namespace sj::test
