#pragma once
// The level countdown on the HUD's timer bar. Each level has its own limit; when it runs
// out the HUD shows the out-of-time panel, once per run-out. What is left when a level is
// won becomes the time bonus.
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/ui/Text.h"

namespace sj {

class TimeController : public Component {
public:
    static void Describe(ClassBuilder<TimeController>& c);

    static inline Ref<TimeController> Instance;
    // Time ran out and the out-of-time panel was asked for; the more-time reward clears it.
    static inline bool isTimeOver = false;

    Ref<sj::Text> timecounterText;
    std::vector<int> timeToCompleteLevels;  // seconds, by level number
    float timeToCompleteLevel = 0;          // seconds left in the running level
    int Minutes = 0;
    int Seconds = 0;
    int remainder = 0;  // the level whose limit was loaded

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace sj
