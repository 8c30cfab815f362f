/*
 * Implements the sample arithmetic behind every generated sound: adding one buffer into another,
 * folding a tail into a loop, and adjusting level, fades and offset. Apart from toLoop(), which
 * returns a new buffer, the editing methods change samples in place. Channel and frame counts are
 * clamped once in the constructor, and the other methods rely on data_ holding exactly frames
 * times channels values.
 */
#include "art/AudioBuffer.h"

#include <algorithm>
#include <cmath>

#include "art/SynthMath.h"

namespace sj::synth {

// data_ is sized from the clamped members, which works because they are declared before it.
AudioBuffer::AudioBuffer(int channels, int frames)
    : channels_(channels < 1 ? 1 : (channels > 2 ? 2 : channels)),
      frames_(frames < 0 ? 0 : frames),
      data_(static_cast<std::size_t>(frames_) * channels_, 0.0) {}

AudioBuffer AudioBuffer::ofSeconds(int channels, double seconds) {
    return AudioBuffer(channels, secondsToFrames(seconds));
}

double AudioBuffer::seconds() const { return static_cast<double>(frames_) / kSampleRate; }

void AudioBuffer::mix(const AudioBuffer& src, int startFrame, double gain, double pan,
                      bool wrap) {
    // Also protects the remainder by frames_ below from dividing by zero.
    if (frames_ == 0) return;
    double left = gain;
    double right = gain;
    if (src.channels_ == 1 && channels_ == 2) {
        if (pan < -1.0) pan = -1.0;
        if (pan > 1.0) pan = 1.0;
        const double angle = (pan + 1.0) * 0.125;  // turns, 0 .. 1/4
        // The square root of 2 keeps the centre at plain gain: pan 0 is an eighth of a turn, and
        // 0.707 x 1.414 = 1 on both sides. Hard left gives 1.414 and 0.
        left = gain * cosineTurns(angle) * 1.41421356237309504880;
        right = gain * sineTurns(angle) * 1.41421356237309504880;
    }
    // Copy in runs that do not cross the buffer's end, so the inner loop has no wrap test.
    int i = 0;
    while (i < src.frames_) {
        int f = startFrame + i;
        if (wrap) {
            // The remainder of a negative number is negative in C++. In a buffer of 100 frames,
            // -10 stays -10 and becomes 90.
            f %= frames_;
            if (f < 0) f += frames_;
        } else if (f < 0) {
            // Skips the source frames before the start: with f = -10, i moves on by 10 and the
            // next pass begins at frame 0.
            i -= f;
            continue;
        } else if (f >= frames_) {
            break;
        }
        const int run = std::min(src.frames_ - i, frames_ - f);
        double* d = &data_[index(f, 0)];
        const double* x = &src.data_[src.index(i, 0)];
        if (src.channels_ == channels_) {
            for (int k = 0; k < run * channels_; ++k) d[k] += gain * x[k];
        } else if (src.channels_ == 1) {
            for (int k = 0; k < run; ++k) {
                d[2 * k] += left * x[k];
                d[2 * k + 1] += right * x[k];
            }
        } else {
            // Stereo into mono takes the average of both sides; pan has no effect here.
            for (int k = 0; k < run; ++k) d[k] += gain * 0.5 * (x[2 * k] + x[2 * k + 1]);
        }
        i += run;
    }
}

AudioBuffer AudioBuffer::toLoop(int loopFrames, int crossfadeFrames) const {
    if (loopFrames > frames_) loopFrames = frames_;
    // Relies on loopFrames being limited already. With no frames past the loop's end the fade
    // shrinks to nothing and the result is a plain copy.
    if (crossfadeFrames > frames_ - loopFrames) crossfadeFrames = frames_ - loopFrames;
    if (crossfadeFrames > loopFrames) crossfadeFrames = loopFrames;
    AudioBuffer out(channels_, loopFrames);
    for (int i = 0; i < loopFrames; ++i)
        for (int c = 0; c < channels_; ++c) out.at(i, c) = at(i, c);
    // Equal-power fade: the overlapping parts are mostly unrelated (noise, rough voices).
    for (int i = 0; i < crossfadeFrames; ++i) {
        // Frame 0 is mostly the sample that followed the loop's last one, which hides the seam.
        // With a fade of 4 frames it is 0.98 of that tail and 0.20 of the start.
        const double u = (i + 0.5) / crossfadeFrames * 0.25;  // turns, 0 .. 1/4
        const double in = sineTurns(u);
        const double tail = cosineTurns(u);
        for (int c = 0; c < channels_; ++c)
            out.at(i, c) = at(i, c) * in + at(loopFrames + i, c) * tail;
    }
    return out;
}

double AudioBuffer::peak() const {
    double p = 0.0;
    for (double v : data_) {
        const double a = std::fabs(v);
        if (a > p) p = a;
    }
    return p;
}

double AudioBuffer::rms() const {
    if (data_.empty()) return 0.0;
    double sum = 0.0;
    for (double v : data_) sum += v * v;
    return std::sqrt(sum / static_cast<double>(data_.size()));
}

void AudioBuffer::scale(double gain) {
    for (double& v : data_) v *= gain;
}

void AudioBuffer::normalise(double level) {
    const double p = peak();
    if (p > 0.0) scale(level / p);
}

void AudioBuffer::softClip(double drive) {
    if (drive <= 0.0) return;
    // Dividing by drive undoes the boost given before saturating.
    for (double& v : data_) v = saturate(v * drive) / drive;
}

void AudioBuffer::fadeIn(double seconds) {
    const int n = secondsToFrames(seconds);
    for (int i = 0; i < n && i < frames_; ++i)
        for (int c = 0; c < channels_; ++c) at(i, c) *= static_cast<double>(i) / n;
}

void AudioBuffer::fadeOut(double seconds) {
    const int n = secondsToFrames(seconds);
    // Counts back from the end, so the very last frame is multiplied by 0.
    for (int i = 0; i < n && i < frames_; ++i)
        for (int c = 0; c < channels_; ++c) at(frames_ - 1 - i, c) *= static_cast<double>(i) / n;
}

void AudioBuffer::removeDc() {
    for (int c = 0; c < channels_; ++c) {
        double sum = 0.0;
        for (int i = 0; i < frames_; ++i) sum += at(i, c);
        const double mean = frames_ > 0 ? sum / frames_ : 0.0;
        for (int i = 0; i < frames_; ++i) at(i, c) -= mean;
    }
}

}  // namespace sj::synth
