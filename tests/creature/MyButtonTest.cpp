/*
 * Sends pointer events to a button between engine frames and checks what its queries answer inside
 * each frame. ButtonReader records one reading per frame, and the test compares the sequence with
 * tables of expected values. The reader dereferences its button in Update, so that pointer must be
 * set before the first frame runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "creature/MyButton.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/PointerEventData.h"

namespace sj::test {
namespace {

// Reads the button in every frame, as a scene control would.
class ButtonReader : public Component {
public:
    MyButton* button = nullptr;
    struct Reading {
        bool held, pressed, released;
    };
    std::vector<Reading> readings;
    void Update() override {
        readings.push_back({button->GetButton(), button->GetButtonDown(), button->GetButtonUp()});
        // The underscore variants must give the same answers as the plain queries at the same
        // moment.
        EXPECT_EQ(button->GetButton_(), button->GetButton());
        EXPECT_EQ(button->GetButtonDown_(), button->GetButtonDown());
        EXPECT_EQ(button->GetButtonUp_(), button->GetButtonUp());
    }
};

TEST(MyButton, PressedAndReleasedHoldForExactlyTheFrameAfterTheEvent) {
    Engine engine;
    GameObject* o = engine.createObject("Button");
    auto* button = o->AddComponent<MyButton>();
    auto* reader = o->AddComponent<ButtonReader>();
    reader->button = button;
    EXPECT_EQ(button->lastPressed, -1);
    EXPECT_EQ(button->LastReleased, -1);

    engine.frame(0.02);
    PointerEventData e;
    button->OnPointerDown(e);  // between frames: counts for the frame just run
    for (int i = 0; i < 3; ++i) engine.frame(0.02);
    button->OnPointerUp(e);
    for (int i = 0; i < 3; ++i) engine.frame(0.02);

    // One frame before the press, three while held and three after the release make 7 readings.
    // Stopping here on any other count keeps the loop below within the vector.
    ASSERT_EQ(reader->readings.size(), 7u);
    const bool held[] = {false, true, true, true, false, false, false};
    const bool pressed[] = {false, true, false, false, false, false, false};
    const bool released[] = {false, false, false, false, true, false, false};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(reader->readings[i].held, held[i]) << "frame " << i;
        EXPECT_EQ(reader->readings[i].pressed, pressed[i]) << "frame " << i;
        EXPECT_EQ(reader->readings[i].released, released[i]) << "frame " << i;
    }
}

}  // namespace
}  // namespace sj::test
