#pragma once
// A UI element that gently swells and shrinks while switched on (the level button that
// is chosen pulses). Switched off it returns exactly to the scale it had when switched
// on. Counted in scaled time.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector3.h"

namespace sj {

class ScalePulse : public Component {
public:
    static void Describe(ClassBuilder<ScalePulse>& c);

    // At the top of a pulse the scale is (1 + scaleAmount) times the resting scale.
    float scaleAmount = 0.1f;
    // Seconds of one swell and shrink.
    float period = 1;
    // Switched on in the scene: pulses from the start.
    bool pulsing = false;
    // The resting scale; (0, 0, 0) until the pulse first starts.
    Vector3 restScale;
    float elapsed = 0;

    void SetPulsing(bool on);
    bool isPulsing() const { return pulsing; }
    // The scale factor at `seconds` into the pulse.
    static float factorAt(float seconds, float period, float scaleAmount);

    void Awake() override;
    void Update() override;
};

}  // namespace sj
