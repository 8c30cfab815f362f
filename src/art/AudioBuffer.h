#pragma once
// Working samples of a sound while it is being made: interleaved frames of one or two
// channels in double precision, nominally within [-1, 1]. Voices are rendered into small
// buffers and mixed into bigger ones; a loop is built by mixing with wrap-around, so a
// note that rings past the end of the loop carries on at its start.
#include <vector>

namespace sj::synth {

class AudioBuffer {
public:
    AudioBuffer() = default;
    AudioBuffer(int channels, int frames);
    static AudioBuffer ofSeconds(int channels, double seconds);

    int channels() const { return channels_; }
    int frames() const { return frames_; }
    double seconds() const;
    double& at(int frame, int channel) { return data_[index(frame, channel)]; }
    double at(int frame, int channel) const { return data_[index(frame, channel)]; }
    const std::vector<double>& data() const { return data_; }

    // Adds src into this buffer from startFrame on, times gain. A mono source going into a
    // stereo buffer is placed with an equal-power pan (-1 left .. 1 right). With wrap,
    // frames beyond the end (or before the start) land at the other end, as in a loop;
    // without it they are dropped.
    void mix(const AudioBuffer& src, int startFrame, double gain = 1.0, double pan = 0.0,
             bool wrap = false);

    // Runs every sample of one channel through f (a filter's process, say).
    template <class F>
    void process(int channel, F&& f) {
        for (int i = 0; i < frames_; ++i) at(i, channel) = f(at(i, channel));
    }
    // Runs one channel through a filter twice around and keeps the second pass: the state
    // the filter carries into the loop's first sample is then the state it had after the
    // last one, so the filtered loop joins without a click.
    template <class F>
    void processLooped(int channel, F&& f) {
        for (int i = 0; i < frames_; ++i) f(at(i, channel));
        process(channel, f);
    }

    // The first loopFrames of this buffer as a seamless loop: the part past the loop's end
    // (at least crossfadeFrames of it must exist) is faded over the loop's start, so the
    // last sample leads into the first as it did in the continuous sound.
    AudioBuffer toLoop(int loopFrames, int crossfadeFrames) const;

    double peak() const;
    double rms() const;
    void scale(double gain);
    // Scales so the largest sample magnitude is exactly level (nothing happens to silence).
    void normalise(double level);
    // Soft saturation: nearly linear below about 1/drive, rounding peaks off above it.
    void softClip(double drive);
    // Linear fades at the ends, so a one-shot sound starts and stops at zero.
    void fadeIn(double seconds);
    void fadeOut(double seconds);
    // Removes the average (a DC offset would thump when the sound starts and stops).
    void removeDc();

private:
    int index(int frame, int channel) const { return frame * channels_ + channel; }

    int channels_ = 1;
    int frames_ = 0;
    std::vector<double> data_;
};

}  // namespace sj::synth
