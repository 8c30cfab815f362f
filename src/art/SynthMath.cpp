/*
 * Builds the synthesiser's sine, power and logarithm from short series. Each function first
 * reduces its argument to a small range where the series converges quickly, then undoes the
 * reduction. The pitch and decibel conversions rest on exp2, so a change to its series reaches
 * them and the exponential sweeps too.
 */
#include "art/SynthMath.h"

#include <cmath>

namespace sj::synth {

double sineTurns(double turns) {
    double x = turns - std::floor(turns);  // [0, 1)
    // For example, 0.4 turn stays 0.4 here and folds to 0.1, which has the same sine.
    if (x >= 0.5) x -= 1.0;                // [-0.5, 0.5)
    // Fold onto [-1/4, 1/4] turn, where the series converges fast.
    if (x > 0.25)
        x = 0.5 - x;
    else if (x < -0.25)
        x = -0.5 - x;
    const double t = x * kTwoPi;
    const double t2 = t * t;
    return t * (1.0 + t2 * (-1.0 / 6.0 + t2 * (1.0 / 120.0 + t2 * (-1.0 / 5040.0 +
           t2 * (1.0 / 362880.0 + t2 * (-1.0 / 39916800.0 + t2 * (1.0 / 6227020800.0 +
           t2 * (-1.0 / 1307674368000.0 + t2 * (1.0 / 355687428096000.0)))))))));
}

double cosineTurns(double turns) { return sineTurns(turns + 0.25); }

double exp2(double x) {
    if (x > 1000.0) x = 1000.0;
    if (x < -1000.0) x = -1000.0;
    const double n = std::floor(x);
    // For x = -0.5, n is -1 and f is half of ln 2, so the sum 1.4142 is halved to 0.7071.
    const double f = (x - n) * 0.69314718055994530942;  // ln 2, f in [0, ln 2)
    // Taylor series of e^f; 14 terms leave an error far below double rounding.
    double term = 1.0;
    double sum = 1.0;
    for (int k = 1; k <= 14; ++k) {
        term *= f / k;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(n));
}

double expE(double x) { return exp2(x * 1.44269504088896340736); }

double log2(double x) {
    // Written as a negated test so that NaN also returns here.
    if (!(x > 0.0)) return -1000.0;
    int e = 0;
    double m = std::frexp(x, &e);  // x = m * 2^e, m in [0.5, 1)
    // For x = 8, frexp gives m = 0.5 and e = 4; this step makes them 1 and 3, s becomes 0 and the
    // result is exactly 3.
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        e -= 1;
    }
    // ln m = 2 atanh(s), s = (m-1)/(m+1), |s| < 0.172.
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double term = s;
    double sum = 0.0;
    for (int k = 1; k <= 29; k += 2) {
        sum += term / k;
        term *= s2;
    }
    return e + 2.0 * sum * 1.44269504088896340736;
}

double saturate(double x) { return x / std::sqrt(1.0 + x * x); }

double midiToHz(double note) { return 440.0 * exp2((note - 69.0) / 12.0); }

double dbToGain(double db) { return exp2(db * (3.32192809488736234787 / 20.0)); }

int secondsToFrames(double seconds) {
    return static_cast<int>(std::floor(seconds * kSampleRate + 0.5));
}

}  // namespace sj::synth
