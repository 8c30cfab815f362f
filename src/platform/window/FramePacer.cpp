#include "platform/window/FramePacer.h"

#include <thread>

namespace sj {

FramePacer::Clock::time_point FramePacer::nextStart(Clock::time_point frameStart) const {
    if (rate_ <= 0) return frameStart;
    return frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_));
}

void FramePacer::wait(Clock::time_point frameStart) const {
    const auto due = nextStart(frameStart);
    // Sleep most of the way, then yield: sleeping is coarse on a loaded machine.
    for (;;) {
        const auto now = Clock::now();
        if (now >= due) return;
        const auto left = due - now;
        if (left > std::chrono::milliseconds(2))
            std::this_thread::sleep_for(left - std::chrono::milliseconds(1));
        else
            std::this_thread::yield();
    }
}

}  // namespace sj
