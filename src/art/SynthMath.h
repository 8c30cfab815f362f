#pragma once
// Deterministic maths for the sound synthesiser. Every sound must come out bit for bit the
// same on every machine, so nothing here calls the C library's sin/exp/log (their last bits
// differ between libraries); only +, -, *, /, sqrt, floor and ldexp are used, which IEEE
// arithmetic rounds the same way everywhere.
namespace sj::synth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// sin(2*pi*turns), for any number of turns. Absolute error below 1e-13.
double sineTurns(double turns);
// cos(2*pi*turns).
double cosineTurns(double turns);
// 2 to the power x (relative error below 1e-12); x is clamped to [-1000, 1000].
double exp2(double x);
// e to the power x.
double expE(double x);
// Base-2 logarithm of x > 0; returns -1000 for x <= 0.
double log2(double x);
// A cheap smooth saturation curve, x / sqrt(1 + x^2): close to x for small x, never
// beyond +-1. Rounder than tanh, and a square root is exact on every machine.
double saturate(double x);
// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz); fractional notes allowed.
double midiToHz(double note);
// Linear gain of a level in decibels.
double dbToGain(double db);
// Seconds to a whole number of sample frames (rounded to nearest).
int secondsToFrames(double seconds);

}  // namespace sj::synth
