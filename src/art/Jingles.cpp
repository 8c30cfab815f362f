/*
 * Assembles short tunes by rendering each note with TunedInstruments or Percussion and mixing it
 * into a fixed mono buffer at a time in seconds. Pitches are note numbers turned into frequencies
 * by hz, so adding 12 goes up an octave. Small random delays loosen some of the bells. Each tune
 * ends with a fade-out over the whole mix, which has to follow the last layer.
 */
#include "art/Jingles.h"

#include "art/OnePoleFilter.h"
#include "art/Oscillator.h"
#include "art/Percussion.h"
#include "art/Sweep.h"
#include "art/SynthMath.h"
#include "art/TunedInstruments.h"

namespace sj::synth {
namespace {

// MIDI note numbers.
constexpr int C4 = 60, E4 = 64, G4 = 67, C5 = 72, E5 = 76, G5 = 79, C6 = 84, E6 = 88,
              G6 = 91, C7 = 96;

double hz(int note) { return midiToHz(note); }

}  // namespace

// Notes start at 0, 0.055 and 0.11 s, and the last is held longer. The first bell lands with that
// note, an octave above it, and the second follows 0.04 to 0.05 s later.
AudioBuffer Jingles::coin(SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 0.5);
    const int notes[] = {E6, G6, C7};
    for (int n = 0; n < 3; ++n) {
        const double at = 0.055 * n;
        out.mix(TunedInstruments::blip(hz(notes[n]), n == 2 ? 0.3 : 0.09), secondsToFrames(at),
                0.7);
    }
    out.mix(TunedInstruments::bell(hz(C7) * 2.0, 0.35, 0.5), secondsToFrames(0.11), 0.35);
    out.mix(TunedInstruments::bell(hz(G6) * 2.0, 0.25, 0.3),
            secondsToFrames(0.15 + random.range(0.0, 0.01)), 0.2);
    out.fadeOut(0.03);
    return out;
}

AudioBuffer Jingles::powerup(SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 0.65);
    Oscillator saw(Waveform::Saw);
    Oscillator wobble(Waveform::Sine, 11.0);
    Sweep pitch(300.0, 1200.0, 0.5);
    OnePoleFilter tone(OnePoleMode::LowPass, 1000.0);
    for (int i = 0; i < secondsToFrames(0.6); ++i) {
        const double u = static_cast<double>(i) / secondsToFrames(0.6);
        // The wobble bends the pitch by 2% either way. Both generators must step once per sample
        // to keep their timing.
        saw.setFrequency(pitch.next() * (1.0 + 0.02 * wobble.next()));
        // Opens the filter from 800 Hz towards 5800 Hz as the pitch climbs, in steps of 16
        // samples; the first pass replaces the constructor's cutoff.
        if ((i & 15) == 0) tone.setCutoff(800.0 + 5000.0 * u);
        out.at(i, 0) = 0.35 * tone.process(saw.next()) * sineTurns(0.5 * u);
    }
    const int notes[] = {C6, E6, G6, C7};
    for (int n = 0; n < 4; ++n)
        out.mix(TunedInstruments::bell(hz(notes[n]), 0.6 - 0.1 * n, 0.8),
                secondsToFrames(0.08 * n + random.range(0.0, 0.004)), 0.5);
    out.fadeOut(0.05);
    return out;
}

AudioBuffer Jingles::unlock(SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 1.2);
    const int notes[] = {C5, E5, G5, C6};
    for (int n = 0; n < 4; ++n) {
        const int at = secondsToFrames(0.08 * n);
        out.mix(TunedInstruments::marimba(hz(notes[n]), 0.9), at, 0.6);
        // Twelve semitones up, so the bell doubles the marimba at the octave.
        out.mix(TunedInstruments::bell(hz(notes[n] + 12), 0.5, 0.7), at, 0.35);
    }
    for (int note : {C6, E6, G6})
        out.mix(TunedInstruments::bell(hz(note), 0.9, 0.6),
                secondsToFrames(0.34 + random.range(0.0, 0.006)), 0.3);
    out.fadeOut(0.08);
    return out;
}

AudioBuffer Jingles::success(SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 2.3);
    struct Note {
        double at, seconds;
        int note;
    };
    // The last G5 is held from 1.0 to 2.1 s, leaving 0.2 s of buffer. The chord, kick and hat
    // enter with it at 1.0 s, so these times have to move together.
    const Note call[] = {{0.0, 0.12, G4}, {0.15, 0.12, C5}, {0.30, 0.12, E5},
                         {0.45, 0.35, G5}, {0.85, 0.12, E5}, {1.0, 1.1, G5}};
    for (const Note& n : call)
        out.mix(TunedInstruments::brass(hz(n.note), n.seconds, 1.0), secondsToFrames(n.at), 0.6);
    for (int note : {C4, E4, G4, C5})
        out.mix(TunedInstruments::brass(hz(note), 1.0, 0.7), secondsToFrames(1.0), 0.3);
    out.mix(Percussion::kick(random, 55.0, 120.0, 0.6), secondsToFrames(1.0), 0.7);
    out.mix(Percussion::hat(random, true), secondsToFrames(1.0), 0.35);
    // A roll under the held G5: six hits from 0.45 to 0.80 s with gains rising from 0.12 to 0.37,
    // finishing just before the E5 at 0.85 s.
    for (int r = 0; r < 6; ++r)
        out.mix(Percussion::snare(random, 0.12), secondsToFrames(0.45 + 0.07 * r), 0.12 + 0.05 * r);
    out.fadeOut(0.15);
    return out;
}

AudioBuffer Jingles::fail(SynthRandom& random) {
    AudioBuffer out = AudioBuffer::ofSeconds(1, 2.0);
    const int notes[] = {G4, G4 - 1, G4 - 2, G4 - 3};
    for (int n = 0; n < 4; ++n) {
        // The notes fall by semitones every 0.4 s. The last starts at 1.2 s and is held 0.8 s,
        // right up to the buffer's end, so the closing fade shapes its finish.
        const double seconds = n == 3 ? 0.8 : 0.3;
        AudioBuffer tone = TunedInstruments::brass(hz(notes[n]), seconds, 0.9);
        if (n == 3) {
            // The last note droops and wobbles.
            Oscillator wah(Waveform::Sine, 4.5);
            // Only the level moves here, between 0.5 and 1.0; the pitch stays put.
            for (int i = 0; i < tone.frames(); ++i) tone.at(i, 0) *= 0.75 + 0.25 * wah.next();
        }
        out.mix(tone, secondsToFrames(0.4 * n), 0.6);
        out.mix(TunedInstruments::bass(hz(notes[n] - 24), seconds, 0.8), secondsToFrames(0.4 * n),
                0.35);
    }
    out.mix(Percussion::kick(random, 45.0, 90.0, 0.5), secondsToFrames(1.2), 0.3);
    out.fadeOut(0.1);
    return out;
}

}  // namespace sj::synth
