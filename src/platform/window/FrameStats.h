#pragma once
// Frame times of a windowed run: how long each frame took from the start of one to the
// start of the next (what the player sees), and how much of it was work rather than
// waiting for the frame rate, and how many draw calls the scene took. Summed up at the end
// for --frame-stats.
#include <cstddef>
#include <iosfwd>
#include <vector>

namespace sj {

struct FrameTimeSummary {
    std::size_t frames = 0;
    double meanMs = 0;
    double p99Ms = 0;  // 99th percentile, nearest rank
    double maxMs = 0;
};

class FrameStats {
public:
    // `drawCalls` of the camera's view and the `objects` they drew (alike objects share a
    // call), `shadowDrawCalls` of the sun's shadow map (0 on frames that reuse the last one).
    // `cpuSeconds`: processor time of the whole program (every thread, the software
    // renderer's included) over the frame; steadier than the clock on a busy machine.
    void add(double frameSeconds, double workSeconds, int drawCalls = 0, int objects = 0, int shadowDrawCalls = 0,
             double cpuSeconds = 0);
    std::size_t count() const { return frames_.size(); }
    FrameTimeSummary frameTimes() const { return summarise(frames_); }
    FrameTimeSummary workTimes() const { return summarise(work_); }
    // One line: "frames 600, frame time mean 16.68 ms, p99 17.90 ms; work mean ...; draw
    // calls mean ...; first frame after ..."
    void print(std::ostream& out, double secondsToFirstFrame) const;

    static FrameTimeSummary summarise(std::vector<double> seconds);

private:
    std::vector<double> frames_, work_;
    long drawCalls_ = 0, objects_ = 0, shadowDrawCalls_ = 0;
    double cpuSeconds_ = 0;
    int maxDrawCalls_ = 0;
};

}  // namespace sj
