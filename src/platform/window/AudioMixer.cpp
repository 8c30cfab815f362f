/*
 * Keeps a list of voices that update matches by id against the requested sounds and mix plays into
 * the output buffer. update sets only targets, flags and positions; the gain moves towards its
 * target inside mix, one output frame at a time. Both hold the same mutex while they touch the
 * list. A voice leaves the list only in mix, once it is unlisted and has either ended or faded
 * out.
 */
#include "platform/window/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace sj {
namespace {

// Below this a sound resuming part-way starts at once: it is the sound's own beginning.
constexpr double kFreshStartSeconds = 0.05;

// Distance between two positions, the short way round for a loop: in a 10 s loop, 9.9 and 0.1 are
// 0.2 s apart, not 9.8. A length of 0 gives the plain distance.
double loopDistance(double a, double b, double length) {
    double d = std::fabs(a - b);
    if (length <= 0) return d;
    d = std::fmod(d, length);
    return std::min(d, length - d);
}

}  // namespace

AudioMixer::AudioMixer(Settings settings) : settings_(settings) {
    if (settings_.sampleRate <= 0) settings_.sampleRate = 48000;
}

// An input of 1.0 gives 0.9 + 0.1 * tanh(1), about 0.976; negative input is mirrored.
float AudioMixer::softClip(float x) {
    constexpr float knee = 0.9f, room = 1.0f - knee;
    const float a = std::fabs(x);
    if (a <= knee) return x;
    // Slope 1 at the knee, approaching 1 without reaching it.
    const float y = knee + room * std::tanh((a - knee) / room);
    return x < 0 ? -y : y;
}

void AudioMixer::update(const std::vector<AudioVoiceRequest>& sounds) {
    std::lock_guard lock(mutex_);
    // Every voice counts as unlisted until a request below names it; those left over are faded out
    // at the end.
    for (Voice& v : voices_) v.listed = false;
    for (const AudioVoiceRequest& r : sounds) {
        if (!r.samples || r.samples->empty()) continue;
        const double length = r.samples->seconds();
        const float volume = std::max(0.0f, r.volume);
        auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == r.voice; });
        if (it == voices_.end()) {
            Voice v;
            v.id = r.voice;
            v.samples = r.samples;
            v.loop = r.loop;
            double at = std::max(0.0, r.position);
            if (r.loop) at = std::fmod(at, length);
            // Positions are kept in source frames, not output frames: 0.5 s at 44100 Hz is 22050.
            v.position = at * r.samples->frequency;
            // A one-shot first seen past its end is still added, as finished, so later updates
            // find its id and do not start it anew.
            v.finished = !r.loop && at >= length;
            v.target = volume;
            v.gain = at < kFreshStartSeconds ? volume : 0.0f;
            voices_.push_back(std::move(v));
            continue;
        }
        Voice& v = *it;
        v.listed = true;
        v.target = volume;
        v.loop = r.loop;
        // An ended one-shot is not moved back to the model's position, which would replay its
        // tail.
        if (v.finished) continue;
        const double mine = v.position / v.samples->frequency;
        if (loopDistance(mine, r.position, v.loop ? length : 0.0) > settings_.resyncSeconds) {
            double at = std::max(0.0, r.position);
            if (v.loop) at = std::fmod(at, length);
            v.position = at * v.samples->frequency;
        }
    }
    for (Voice& v : voices_)
        if (!v.listed) v.target = 0;  // fades out in the next mix, then goes
}

void AudioMixer::mixVoice(Voice& v, float* out, int frames) const {
    const AudioSamples& s = *v.samples;
    // The format is chosen once per voice rather than per sample. 16-bit values are scaled so that
    // -32768 becomes -1.
    if (s.pcm16)
        mixFrames(v, out, frames, [&s](std::size_t i) { return static_cast<float>(s.pcm16[i]) * (1.0f / 32768.0f); });
    else
        mixFrames(v, out, frames, [&s](std::size_t i) { return s.data[i]; });
}

template <typename SampleAt>
void AudioMixer::mixFrames(Voice& v, float* out, int frames, SampleAt sampleAt) const {
    const AudioSamples& s = *v.samples;
    // Source frames per output frame: 44100 Hz into 48000 Hz advances by 0.91875.
    const double step = static_cast<double>(s.frequency) / settings_.sampleRate;
    const double length = static_cast<double>(s.frames);
    // Largest gain change per output frame: 0.008 s at 48000 Hz gives 1/384, so silence to full
    // volume takes 384 frames. Without a ramp, 2 covers any change between 0 and 1 in one frame.
    const float ramp = settings_.rampSeconds > 0 ? 1.0f / (settings_.rampSeconds * settings_.sampleRate) : 2.0f;
    const auto channels = static_cast<std::size_t>(s.channels);
    // Mono reads the same sample for both sides; of more than two channels only the first two are
    // heard.
    const std::size_t right = s.channels > 1 ? 1 : 0;
    for (int f = 0; f < frames && !v.finished; ++f) {
        if (v.gain < v.target)
            v.gain = std::min(v.target, v.gain + ramp);
        else if (v.gain > v.target)
            v.gain = std::max(v.target, v.gain - ramp);
        const auto i0 = static_cast<std::size_t>(v.position);
        const double frac = v.position - static_cast<double>(i0);
        std::size_t i1 = i0 + 1;
        // The last frame blends into the first when looping; a one-shot holds its last frame
        // instead of reading past the data.
        if (i1 >= s.frames) i1 = v.loop ? 0 : i0;
        const std::size_t a = i0 * channels, b = i1 * channels;
        const auto lerp = [frac](float x, float y) { return static_cast<float>(x + (y - x) * frac); };
        out[2 * f] += lerp(sampleAt(a), sampleAt(b)) * v.gain;
        out[2 * f + 1] += lerp(sampleAt(a + right), sampleAt(b + right)) * v.gain;
        v.position += step;
        if (v.position >= length) {
            // The remainder is kept so the loop stays in time: 100.4 in a loop of 100 frames goes
            // on at 0.4.
            if (v.loop)
                v.position = std::fmod(v.position, length);
            else
                v.finished = true;
        }
    }
}

void AudioMixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    // Voices add to the buffer, so it must start at zero; with no voices this is the silence.
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) mixVoice(v, out, frames);
    // A finished voice stays while it is listed, otherwise the next update would take it for a new
    // one.
    std::erase_if(voices_, [](const Voice& v) { return !v.listed && (v.finished || (v.gain <= 0 && v.target <= 0)); });
    for (int i = 0; i < 2 * frames; ++i) out[i] = softClip(out[i]);
}

std::size_t AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

double AudioMixer::voicePosition(std::uint64_t voice) const {
    std::lock_guard lock(mutex_);
    for (const Voice& v : voices_)
        if (v.id == voice) return v.position / v.samples->frequency;
    return -1;
}

}  // namespace sj
