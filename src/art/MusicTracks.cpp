/*
 * Composes two eight-bar loops by mixing rendered instrument hits onto a beat grid. Both functions
 * work alike: they set up a LoopSequencer and a VoiceCache, walk the bars placing melody, chords,
 * bass and drums, then take the mix and level it. The caller's generator seeds the cache first and
 * then supplies the small loudness differences, so adding, removing or reordering humanised notes
 * changes the loudness of those after them. Positions are in beats, four to the bar, while note
 * lengths are turned into seconds for the instruments.
 */
#include "art/MusicTracks.h"

#include <map>
#include <tuple>
#include <vector>

#include "art/LoopSequencer.h"
#include "art/Percussion.h"
#include "art/SynthMath.h"
#include "art/TunedInstruments.h"

namespace sj::synth {
namespace {

// One written note. In the menu's bass pattern the midi field holds semitones above the chord root
// instead of an absolute pitch.
struct Note {
    double beat;    // from the start of its bar
    double length;  // beats
    int midi;
};

struct Chord {
    int bass;      // MIDI root for the bass
    int tones[3];  // MIDI notes of the comping chord
};

double hz(int midi) { return midiToHz(midi); }

// Humanised loudness: the same seed plays the same small differences every time.
double humanise(SynthRandom& random, double v) { return v * random.range(0.88, 1.0); }

// Rendered notes and hits by instrument, pitch and length. A loop plays the same note many
// times; rendering it once and mixing copies keeps start-up quick. Drums keep a few takes
// each, picked at random, so repeated hits do not sound machine-identical.
class VoiceCache {
public:
    // The cache draws from its own generator, so its picks never interleave with the
    // caller's draws in an order the compiler chooses.
    explicit VoiceCache(SynthRandom& random) : random_(random.next()) {}

    // The pan is cached at its full ring, with length 0 in the key; layMelody shortens a copy for
    // each written length.
    const AudioBuffer& steelPan(int midi) {
        return get(0, midi, 0, [&] { return TunedInstruments::steelPan(hz(midi)); });
    }
    const AudioBuffer& marimba(int midi) {
        return get(1, midi, 0, [&] { return TunedInstruments::marimba(hz(midi), 0.8); });
    }
    // The length is part of the key here because it shapes the rendering itself, so the same pitch
    // at two lengths gives two entries.
    const AudioBuffer& bass(int midi, double seconds) {
        return get(2, midi, seconds, [&] { return TunedInstruments::bass(hz(midi), seconds); });
    }
    const AudioBuffer& pad(int midi, double seconds) {
        return get(3, midi, seconds, [&] { return TunedInstruments::pad(hz(midi), seconds, 0.8); });
    }
    const AudioBuffer& kick() { return take(4, 0, [&] { return Percussion::kick(random_); }); }
    const AudioBuffer& snare() { return take(5, 0, [&] { return Percussion::snare(random_); }); }
    const AudioBuffer& clap() { return take(6, 0, [&] { return Percussion::clap(random_); }); }
    const AudioBuffer& hat(bool open) {
        return take(7, open, [&] { return Percussion::hat(random_, open); });
    }
    const AudioBuffer& shaker(bool accent) {
        return take(8, accent, [&] { return Percussion::shaker(random_, accent ? 1.0 : 0.6); });
    }
    const AudioBuffer& conga(int pitchHz) {
        return take(9, pitchHz, [&] { return Percussion::conga(random_, pitchHz); });
    }

private:
    using Key = std::tuple<int, int, int, int>;

    // Looks a voice up and calls make only on a miss. The kind numbers keep instruments apart in
    // the one map that take() shares, so a new instrument needs a number of its own. Lengths are
    // compared in whole frames, not as doubles. The reference stays valid while later voices are
    // added, because std::map does not move its elements on insertion.
    template <class Make>
    const AudioBuffer& get(int kind, int a, double seconds, Make make) {
        const Key key{kind, a, secondsToFrames(seconds), 0};
        auto it = voices_.find(key);
        if (it == voices_.end()) it = voices_.emplace(key, make()).first;
        return it->second;
    }
    template <class Make>
    const AudioBuffer& take(int kind, int a, Make make) {
        // The take is drawn on each call, even when the sound is already cached. On a miss make()
        // draws again from the same generator to seed its noise, so the order of drum calls
        // decides which takes follow and how they sound.
        const Key key{kind, a, 0, random_.rangeInt(0, kTakes)};
        auto it = voices_.find(key);
        if (it == voices_.end()) it = voices_.emplace(key, make()).first;
        return it->second;
    }

    // Applies to each drum and variant separately: an open hat and a closed one have their own
    // takes.
    static constexpr int kTakes = 3;
    SynthRandom random_;
    std::map<Key, AudioBuffer> voices_;
};

// A copy of a ringing note that the player damps with the hand after `seconds`.
AudioBuffer damped(const AudioBuffer& note, double seconds) {
    // The source is shared by later repeats of the note, so the damping must work on a copy.
    AudioBuffer out = note;
    // The note rings 0.12 s past its written length, then fades in a straight line over 0.25 s.
    // One beat at 100 beats per minute is 0.6 s, so the fade starts at 0.72 s and reaches silence
    // at 0.97 s. A recording that ends before the fade starts comes back unchanged.
    const int from = secondsToFrames(seconds + 0.12);
    const int fade = secondsToFrames(0.25);
    for (int i = from; i < out.frames(); ++i) {
        const double k = i - from < fade ? 1.0 - static_cast<double>(i - from) / fade : 0.0;
        out.at(i, 0) *= k;
    }
    return out;
}

void layMelody(LoopSequencer& seq, VoiceCache& voices, SynthRandom& random,
               const std::vector<Note>& notes, int bar, double gain) {
    const double spb = seq.secondsPerBeat();
    for (const Note& note : notes) {
        const double beat = bar * 4 + note.beat;
        seq.placeWithEcho(damped(voices.steelPan(note.midi), note.length * spb),
                          beat, humanise(random, gain), 0.1, 0.75, 0.32, 2);
    }
}

}  // namespace

AudioBuffer MusicTracks::menu(SynthRandom& random) {
    LoopSequencer seq(100, 8);
    VoiceCache voices(random);
    const double spb = seq.secondsPerBeat();
    // The chord tones are inverted to lie close together, so the harmony moves by small steps: Am
    // to F only raises 64 to 65. The bass root is kept separately and need not be the lowest chord
    // tone.
    const Chord C{36, {60, 64, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}},
        G{43, {59, 62, 67}};
    const Chord bars[8] = {C, Am, F, G, C, Am, F, G};

    // Steel pan melody, one line per bar.
    const std::vector<Note> m1 = {{0, 1, 76}, {1, 0.5, 79}, {1.5, 0.5, 81}, {2, 1, 79}, {3, 1, 76}};
    const std::vector<Note> m2 = {{0, 0.5, 72}, {0.5, 0.5, 74}, {1, 1.5, 76}, {2.5, 0.5, 69}, {3, 1, 72}};
    const std::vector<Note> m3 = {{0, 1, 81}, {1, 0.5, 79}, {1.5, 0.5, 81}, {2, 1.5, 84}, {3.5, 0.5, 81}};
    const std::vector<Note> m4 = {{0, 1, 79}, {1, 0.5, 76}, {1.5, 0.5, 74}, {2, 2, 74}};
    const std::vector<Note> m5 = {{0, 0.5, 76}, {0.5, 0.5, 79}, {1, 1, 84}, {2, 0.5, 81}, {2.5, 0.5, 79},
                       {3, 1, 76}};
    const std::vector<Note> m6 = {{0, 1.5, 81}, {1.5, 0.5, 79}, {2, 1, 76}, {3, 1, 74}};
    const std::vector<Note> m7 = {{0, 0.5, 72}, {0.5, 0.5, 74}, {1, 0.5, 76}, {1.5, 0.5, 79}, {2, 1, 81},
                       {3, 0.5, 79}, {3.5, 0.5, 81}};
    const std::vector<Note> m8 = {{0, 2, 79}, {2, 0.5, 74}, {2.5, 0.5, 76}, {3, 1, 79}};
    // Indexed by bar, like the chords; both arrays must match the eight bars given to the
    // sequencer.
    const std::vector<Note>* melody[8] = {&m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8};

    for (int bar = 0; bar < 8; ++bar) {
        const Chord& ch = bars[bar];
        const double b0 = bar * 4.0;
        layMelody(seq, voices, random, *melody[bar], bar, 0.55);
        // Marimba on the off-beats, the lilt of island music.
        for (double off : {0.5, 1.5, 2.5, 3.5})
            for (int t = 0; t < 3; ++t)
                seq.place(voices.marimba(ch.tones[t]), b0 + off,
                          humanise(random, 0.16), -0.35 + 0.35 * t);
        // The pad is asked for 0.3 s less than the bar, 2.1 s out of 2.4 s here, and its three
        // tones are spread across the stereo field at -1, 0 and 1.
        for (int t = 0; t < 3; ++t)
            seq.place(voices.pad(ch.tones[t], 4.0 * spb - 0.3), b0, 0.07, t - 1.0);
        // Bass: root, root, fifth, octave, fifth (semitones above the chord's root).
        const Note bass[] = {{0, 1, 0}, {1.5, 0.5, 0}, {2, 1, 7}, {3, 0.5, 12}, {3.5, 0.5, 7}};
        // Over the C chord, root 36, this plays 36, 36, 43, 48, 43. Notes are cut to nine tenths
        // of their written length, so one beat lasts 0.54 s.
        for (const Note& n : bass)
            seq.place(voices.bass(ch.bass + n.midi, n.length * spb * 0.9),
                      b0 + n.beat, humanise(random, 0.55), 0.0);
        // Drums: soft kick, clap on two and four, shaker eighths, congas.
        for (double k : {0.0, 2.0}) seq.place(voices.kick(), b0 + k, 0.6, 0.0);
        for (double c : {1.0, 3.0}) seq.place(voices.clap(), b0 + c, 0.18, 0.15);
        // Odd eighths, the ones between the beats, get the accented shaker.
        for (int e = 0; e < 8; ++e)
            seq.place(voices.shaker(e % 2 == 1), b0 + 0.5 * e,
                      humanise(random, 0.2), 0.4);
        seq.place(voices.conga(330), b0 + 1.75, 0.28, -0.4);
        seq.place(voices.conga(220), b0 + 2.75, 0.3, -0.4);
        // An extra low conga in every second bar makes the drum pattern two bars long.
        if (bar % 2 == 1) seq.place(voices.conga(220), b0 + 3.25, 0.25, -0.4);
    }
    AudioBuffer mix = seq.take();
    // Levelling comes before clipping so that the clipper meets a consistent level; the other way
    // round, its effect would depend on how loudly the parts happened to add up.
    mix.normalise(1.0);
    mix.softClip(1.2);
    return mix;
}

AudioBuffer MusicTracks::gameplay(SynthRandom& random) {
    LoopSequencer seq(120, 8);
    VoiceCache voices(random);
    const double spb = seq.secondsPerBeat();
    const Chord Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, C{48, {55, 60, 64}},
        G{43, {55, 59, 62}};
    // G is held for the last two bars and leads back to Am when the loop restarts.
    const Chord bars[8] = {Am, F, C, G, Am, F, G, G};

    const std::vector<Note> m1 = {{0, 0.5, 81}, {0.5, 0.5, 84}, {1, 0.5, 81}, {1.5, 0.5, 79}, {2, 1, 76},
                       {3, 0.5, 74}, {3.5, 0.5, 76}};
    const std::vector<Note> m2 = {{0, 0.75, 81}, {0.75, 0.25, 79}, {1, 0.5, 76}, {1.5, 0.5, 74},
                       {2, 1, 72}, {3, 1, 74}};
    const std::vector<Note> m3 = {{0, 0.5, 84}, {0.5, 0.5, 81}, {1, 0.5, 84}, {1.5, 0.5, 86}, {2, 1, 84},
                       {3, 1, 81}};
    const std::vector<Note> m4 = {{0, 0.5, 79}, {0.5, 0.5, 81}, {1, 0.5, 79}, {1.5, 0.5, 76},
                       {2, 1.5, 74}, {3.5, 0.5, 76}};
    const std::vector<Note> m5 = {{0, 0.5, 81}, {0.5, 0.5, 84}, {1, 0.5, 86}, {1.5, 0.5, 88},
                       {2, 0.5, 86}, {2.5, 0.5, 84}, {3, 1, 81}};
    const std::vector<Note> m6 = {{0, 0.5, 79}, {0.5, 0.5, 81}, {1, 1, 84}, {2, 0.5, 81}, {2.5, 0.5, 79},
                       {3, 1, 76}};
    const std::vector<Note> m7 = {{0, 0.5, 74}, {0.5, 0.5, 76}, {1, 0.5, 79}, {1.5, 0.5, 81}, {2, 1, 84},
                       {3, 0.5, 86}, {3.5, 0.5, 84}};
    // The melody ends at beat 3, leaving the last beat to the conga fill in this bar.
    const std::vector<Note> m8 = {{0, 1.5, 81}, {1.5, 0.5, 79}, {2, 1, 76}};
    const std::vector<Note>* melody[8] = {&m1, &m2, &m3, &m4, &m5, &m6, &m7, &m8};

    for (int bar = 0; bar < 8; ++bar) {
        const Chord& ch = bars[bar];
        const double b0 = bar * 4.0;
        layMelody(seq, voices, random, *melody[bar], bar, 0.5);
        // Marimba arpeggio in eighths, an octave up.
        const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e)
            seq.place(voices.marimba(ch.tones[order[e]] + 12), b0 + 0.5 * e,
                      humanise(random, 0.14), e % 2 ? 0.45 : -0.45);
        for (int t = 0; t < 3; ++t)
            seq.place(voices.pad(ch.tones[t], 4.0 * spb - 0.3), b0, 0.06, t - 1.0);
        // Driving bass in eighths.
        const int steps[8] = {0, 0, 12, 0, 7, 0, 12, 7};
        for (int e = 0; e < 8; ++e)
            seq.place(voices.bass(ch.bass + steps[e], 0.4 * spb), b0 + 0.5 * e,
                      humanise(random, e % 2 ? 0.4 : 0.5), 0.0);
        // Drums.
        for (double k : {0.0, 1.5, 2.0}) seq.place(voices.kick(), b0 + k, 0.75, 0.0);
        for (double s : {1.0, 3.0}) seq.place(voices.snare(), b0 + s, 0.4, 0.1);
        for (int e = 0; e < 8; ++e) {
            // The open hat sounds only on the last eighth of every second bar; at 0.3 s it
            // outlasts the 0.25 s eighth and rings over the bar line.
            const bool open = bar % 2 == 1 && e == 7;
            seq.place(voices.hat(open), b0 + 0.5 * e,
                      humanise(random, e % 2 ? 0.22 : 0.12), 0.3);
        }
        for (double c : {0.75, 1.25, 2.75, 3.25})
            seq.place(voices.conga(c < 2 ? 330 : 250), b0 + c, 0.2, -0.45);
        if (bar == 7) {
            // Fill: hand drums falling in sixteenths into the top of the loop.
            const int pitches[8] = {360, 330, 300, 280, 250, 230, 210, 190};
            // Eight steps from beat 2 to beat 3.75, growing from 0.25 to 0.39 in gain while
            // panning from -0.5 to 0.48. They sound on top of the bar's regular congas, and two of
            // them coincide with the hits at 2.75 and 3.25.
            for (int s = 0; s < 8; ++s)
                seq.place(voices.conga(pitches[s]), b0 + 2.0 + 0.25 * s,
                          0.25 + 0.02 * s, -0.5 + 0.14 * s);
        }
    }
    AudioBuffer mix = seq.take();
    mix.normalise(1.0);
    mix.softClip(1.3);
    return mix;
}

}  // namespace sj::synth
