/*
 * Looks up a value on a curve by finding the first point later than the given time and
 * interpolating from the one before it.
 */
#include "art/Contour.h"

namespace sj::synth {

Contour::Contour(double constant) : points_{{0.0, constant}} {}

Contour::Contour(std::initializer_list<std::pair<double, double>> points) : points_(points) {}

double Contour::at(double seconds) const {
    if (points_.empty()) return 0.0;
    if (seconds <= points_.front().first) return points_.front().second;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const auto& [t1, v1] = points_[i];
        if (seconds < t1) {
            const auto& [t0, v0] = points_[i - 1];
            const double span = t1 - t0;
            // Between (0, 380) and (0.12, 620), 0.06 s gives 500. The test avoids dividing by
            // zero.
            return span > 0.0 ? v0 + (v1 - v0) * (seconds - t0) / span : v1;
        }
    }
    return points_.back().second;
}

Contour Contour::scaled(double factor) const {
    Contour c;
    c.points_ = points_;
    for (auto& p : c.points_) p.second *= factor;
    return c;
}

}  // namespace sj::synth
