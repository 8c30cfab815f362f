#pragma once
// Steering for the demo beach until the game's own controller drives the crocodile: the
// "Vertical" axis moves it forward and back, "Horizontal" turns it. Inside the water box
// it swims (lower in the water, "swim"); on land it walks ("walk", "run" when pushed
// fully forward) and stands ("idleStand") when left alone. Clips change by 0.3 s
// cross-fades on the Animation of the object.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector3.h"

namespace sj {

class DemoSteer : public Component {
public:
    static void Describe(ClassBuilder<DemoSteer>& c);

    float moveSpeed = 2.5f;   // metres per second walking or swimming
    float runSpeed = 5.0f;
    float turnSpeed = 90.0f;  // degrees per second at full stick
    float groundHeight = 0.1f;
    float swimHeight = -0.3f;
    Vector3 waterCenter{0, 0, 60};
    Vector3 waterSize{400, 10, 100};

    bool inWater() const;

    void Update() override;
    // The bite button: snaps the jaw once ("biteHigh"), then steering picks the clip again.
    void Bite();

private:
    void show(const char* clip);
    const char* shown_ = nullptr;
    float biteLeft_ = 0;  // seconds of the bite still showing
};

void registerDemoClasses();

}  // namespace sj
