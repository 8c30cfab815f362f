#pragma once
// A value drawn as straight lines between points in time: the pitch curve of a scream,
// the opening and closing of a roar's mouth. Before the first point it holds the first
// value, after the last the last.
#include <initializer_list>
#include <utility>
#include <vector>

namespace sj::synth {

class Contour {
public:
    Contour() = default;
    // Not explicit on purpose: a flat curve reads naturally as a number (v.loudness = 0.8).
    Contour(double constant);
    // Points as (seconds, value), in rising time order.
    Contour(std::initializer_list<std::pair<double, double>> points);

    double at(double seconds) const;
    // The same curve with every value multiplied.
    Contour scaled(double factor) const;

private:
    std::vector<std::pair<double, double>> points_;
};

}  // namespace sj::synth
