/*
 * Collects one entry per frame and works out the summary only when asked. Frame and work times are
 * kept individually because a percentile needs them all, while draw calls, objects and processor
 * time are running sums that print divides by the number of frames.
 */
#include "platform/window/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <ostream>

namespace sj {

void FrameStats::add(double frameSeconds, double workSeconds, int drawCalls, int objects, int shadowDrawCalls,
                     double cpuSeconds) {
    cpuSeconds_ += cpuSeconds;
    frames_.push_back(frameSeconds);
    work_.push_back(workSeconds);
    drawCalls_ += drawCalls;
    objects_ += objects;
    shadowDrawCalls_ += shadowDrawCalls;
    maxDrawCalls_ = std::max(maxDrawCalls_, drawCalls);
}

// Takes its own copy because it sorts; the stored times keep their order. No times give a summary
// of zeros.
FrameTimeSummary FrameStats::summarise(std::vector<double> seconds) {
    FrameTimeSummary s;
    s.frames = seconds.size();
    if (seconds.empty()) return s;
    std::sort(seconds.begin(), seconds.end());
    s.meanMs = std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(seconds.size()) * 1000;
    // Nearest rank: the smallest time that at least 99 % of the frames do not exceed.
    auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(seconds.size())));
    // Ranks count from 1, indexes from 0: 150 frames give ceil(148.5) = 149, so index 148. With 10
    // frames the rank is 10 and p99 equals the maximum.
    s.p99Ms = seconds[std::max<std::size_t>(rank, 1) - 1] * 1000;
    s.maxMs = seconds.back() * 1000;
    return s;
}

void FrameStats::print(std::ostream& out, double secondsToFirstFrame) const {
    const FrameTimeSummary f = frameTimes(), w = workTimes();
    const auto perFrame = [&](long total) {
        return frames_.empty() ? 0.0 : static_cast<double>(total) / static_cast<double>(frames_.size());
    };
    // The caller's number format is saved here and put back after the line is written.
    const auto flags = out.flags();
    const auto precision = out.precision();
    out.setf(std::ios::fixed);
    out.precision(2);
    out << "frame-stats: frames " << f.frames << ", frame time mean " << f.meanMs << " ms, p99 " << f.p99Ms
        << " ms, max " << f.maxMs << " ms; work mean " << w.meanMs << " ms, p99 " << w.p99Ms
        << " ms; draw calls mean " << perFrame(drawCalls_) << ", max " << maxDrawCalls_ << ", for "
        << perFrame(objects_) << " objects; shadow map draw calls mean "
        << perFrame(shadowDrawCalls_) << "; cpu mean " << (frames_.empty() ? 0.0 : cpuSeconds_ * 1000 / static_cast<double>(frames_.size()))
        << " ms; first frame after " << secondsToFirstFrame * 1000 << " ms\n";
    out.flags(flags);
    out.precision(precision);
}

}  // namespace sj
