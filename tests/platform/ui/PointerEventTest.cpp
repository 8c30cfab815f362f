/*
 * Sends pointer events to overlapping UI elements and checks which object receives them. The
 * fixture builds the scene in code, and recorder components count the downs and ups and keep the
 * last event of each kind. A press goes to the topmost element that can catch it, and the release
 * follows the pressed element rather than the pointer's position. A separate test covers the
 * lifetimes of the engine and the event system, including which system is current.
 */
#include <gtest/gtest.h>

#include <memory>

#include "UiTestComponents.h"
#include "UiTestScene.h"
#include "platform/ui/Text.h"

namespace sj::test {
namespace {

// Two overlapping images on one canvas: `Front` is drawn after `Back` and so on top.
class PointerEvents : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = makeCanvas(engine);
        // With the canvas centre at (640, 360), Back covers x 440..840 and y 160..560; Front,
        // shifted right by 100, covers x 640..840 and y 260..460.
        back = makeElement(canvas, "Back", {0, 0}, {400, 400});
        front = makeElement(canvas, "Front", {100, 0}, {200, 200});
        backRec = back->AddComponent<PointerRecorder>();
        frontRec = front->AddComponent<PointerRecorder>();
        engine.frame(0.02);
    }
    // Must be declared before ui, whose initializer takes it, since members are constructed in
    // declaration order.
    Engine engine;
    UiEventSystem ui{engine};
    GameObject *canvas, *back, *front;
    PointerRecorder *backRec, *frontRec;
    // Screen points: (740, 360) lies on both; (500, 360) on Back only; (20, 20) on neither.
    Vector2 overlap{740, 360}, backOnly{500, 360}, nowhere{20, 20};
};

TEST_F(PointerEvents, DownAndUpReachOnlyTheTopmostElementHit) {
    ui.pointerDown(0, overlap);
    ui.pointerUp(0, overlap);
    EXPECT_EQ(frontRec->downs, 1);
    EXPECT_EQ(frontRec->ups, 1);
    EXPECT_EQ(backRec->downs, 0);
    EXPECT_EQ(backRec->ups, 0);
    EXPECT_EQ(frontRec->lastDown.pointerPress, front);
    EXPECT_EQ(frontRec->lastUp.position, overlap);

    ui.pointerDown(0, backOnly);
    ui.pointerUp(0, backOnly);
    EXPECT_EQ(backRec->downs, 1);
    EXPECT_EQ(frontRec->downs, 1);

    ui.pointerDown(0, nowhere);
    ui.pointerUp(0, nowhere);
    // Still one down each from the two presses above, so the press on empty space reached neither.
    EXPECT_EQ(backRec->downs + frontRec->downs, 2);
}

TEST_F(PointerEvents, ReleaseGoesToThePressedElementWhereverItHappens) {
    ui.pointerDown(3, overlap);
    ui.pointerMove(3, backOnly);
    ui.pointerUp(3, backOnly);
    EXPECT_EQ(frontRec->ups, 1);
    EXPECT_EQ(backRec->ups, 0);
    EXPECT_EQ(frontRec->lastUp.pointerId, 3);
    EXPECT_EQ(frontRec->lastUp.pressPosition, overlap);
    // The event tells both ends of the gesture: pressPosition stays where it began, while
    // hitObject is what lies under the pointer at release.
    EXPECT_EQ(frontRec->lastUp.hitObject, back);
}

TEST_F(PointerEvents, HiddenDisabledAndNonTargetElementsLetPressesThrough) {
    auto passesThrough = [&](const char* what) {
        // Back's count grows across the calls, so it is compared with its value on entry; Front's
        // must stay at 0 throughout.
        int before = backRec->downs;
        ui.pointerDown(0, overlap);
        ui.pointerUp(0, overlap);
        EXPECT_EQ(frontRec->downs, 0) << what;
        EXPECT_EQ(backRec->downs, before + 1) << what;
    };
    auto* image = front->GetComponent<Image>();
    image->raycastTarget = false;
    passesThrough("not a raycast target");
    // Each setting is restored before the next is changed, so that only one cause at a time can
    // let the press through.
    image->raycastTarget = true;
    image->SetEnabled(false);
    passesThrough("image disabled");
    image->SetEnabled(true);
    front->SetActive(false);
    passesThrough("object inactive");
    front->SetActive(true);
    canvas->GetComponent<Canvas>()->SetEnabled(false);
    ui.pointerDown(0, overlap);
    // The three presses above gave 3, and this one must not add to it.
    EXPECT_EQ(backRec->downs, 3) << "a disabled canvas shows nothing and takes nothing";
}

TEST_F(PointerEvents, TextsLetPressesThroughUnlessAskedToCatchThem) {
    // Made without an image, so the text is the only thing on the label that could catch a press.
    // It has Front's rectangle and is drawn after it, so it lies on top.
    GameObject* label = makeElement(canvas, "Label", {100, 0}, {200, 200}, false);
    auto* text = label->AddComponent<Text>();
    auto* labelRec = label->AddComponent<PointerRecorder>();
    ui.pointerDown(0, overlap);
    EXPECT_EQ(frontRec->downs, 1);
    text->raycastTarget = true;
    ui.pointerDown(0, overlap);
    EXPECT_EQ(labelRec->downs, 1);
}

TEST_F(PointerEvents, DisabledComponentOfTheHitObjectIsSkipped) {
    frontRec->SetEnabled(false);
    // A second recorder on the same object shows that only the disabled component is passed over:
    // Front's image still takes the hit.
    auto* second = front->AddComponent<PointerRecorder>();
    ui.pointerDown(0, overlap);
    EXPECT_EQ(frontRec->downs, 0);
    EXPECT_EQ(second->downs, 1);
}

TEST(UiEventSystemLifetime, ServiceAndEngineMayGoInEitherOrder) {
    {
        auto engine = std::make_unique<Engine>();
        UiEventSystem ui(*engine);
        makeElement(makeCanvas(*engine), "Spot", {0, 0}, {10, 10});
        // The engine goes first here, while ui is still in scope; the queries must then find
        // nothing instead of reaching destroyed objects.
        engine.reset();
        EXPECT_TRUE(ui.elements().empty());
        EXPECT_EQ(ui.raycast({640, 360}), nullptr);
    }
    {
        Engine engine;
        auto outer = std::make_unique<UiEventSystem>(engine);
        {
            UiEventSystem inner(engine);
            EXPECT_EQ(UiEventSystem::current(), &inner);
        }
        // Destroying the inner system makes the outer one current again.
        EXPECT_EQ(UiEventSystem::current(), outer.get());
        outer.reset();
        // Runs a frame with the service gone, to check that the engine carries on without it.
        engine.frame(0.02);
        EXPECT_EQ(UiEventSystem::current(), nullptr);
    }
}

}  // namespace
}  // namespace sj::test
