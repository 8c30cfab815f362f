#pragma once
// Holds the frame loop to a frame rate by sleeping: each frame starts no earlier than one
// frame length after the previous one started. A frame that ran late is not made up for
// by rushing the next ones (the schedule restarts from the late frame).
#include <chrono>

namespace sj {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Frames per second; 0 or less: no pacing.
    void setRate(int framesPerSecond) { rate_ = framesPerSecond; }
    int rate() const { return rate_; }

    // The moment the next frame may start, given when the current one started.
    Clock::time_point nextStart(Clock::time_point frameStart) const;
    // Sleeps until nextStart(frameStart); returns at once without a rate.
    void wait(Clock::time_point frameStart) const;

private:
    int rate_ = 0;
};

}  // namespace sj
