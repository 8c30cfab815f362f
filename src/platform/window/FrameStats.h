#pragma once
// Frame times of a windowed run: how long each frame took from the start of one to the
// start of the next (what the player sees), and how much of it was work rather than
// waiting for the frame rate. Summed up at the end for --frame-stats.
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
    void add(double frameSeconds, double workSeconds);
    std::size_t count() const { return frames_.size(); }
    FrameTimeSummary frameTimes() const { return summarise(frames_); }
    FrameTimeSummary workTimes() const { return summarise(work_); }
    // One line: "frames 600, frame time mean 16.68 ms, p99 17.90 ms; work mean ..."
    void print(std::ostream& out, double secondsToFirstFrame) const;

    static FrameTimeSummary summarise(std::vector<double> seconds);

private:
    std::vector<double> frames_, work_;
};

}  // namespace sj
