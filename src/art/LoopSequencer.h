#pragma once
// Lays notes and drum hits out on a grid of beats into a stereo loop of whole bars. The
// tempo is chosen so a beat is a whole number of samples; whatever rings past the loop's
// end (a long note, an echo) carries on at its start, so the loop plays round seamlessly.
#include "art/AudioBuffer.h"

namespace sj::synth {

class LoopSequencer {
public:
    LoopSequencer(int beatsPerMinute, int bars, int beatsPerBar = 4);

    double secondsPerBeat() const { return 60.0 / beatsPerMinute_; }
    int beats() const { return bars_ * beatsPerBar_; }
    int frameAt(double beat) const;

    // Mixes a rendered voice in at a beat.
    void place(const AudioBuffer& voice, double beat, double gain, double pan = 0.0);
    // The same, followed by `repeats` echoes every `echoBeats`, each `feedback` times the
    // one before, bouncing between left and right.
    void placeWithEcho(const AudioBuffer& voice, double beat, double gain, double pan,
                       double echoBeats, double feedback, int repeats);

    const AudioBuffer& mix() const { return mix_; }
    AudioBuffer take() { return std::move(mix_); }

private:
    int beatsPerMinute_;
    int bars_;
    int beatsPerBar_;
    AudioBuffer mix_;
};

}  // namespace sj::synth
