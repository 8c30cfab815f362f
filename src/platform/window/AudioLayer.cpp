/*
 * Keeps its own copy of the synthesiser beside the output, so one set before the window opens
 * still reaches the output that opened creates. Without an output, the frame calls do nothing.
 */
#include "platform/window/AudioLayer.h"

#include "platform/window/AudioOutput.h"

namespace sj {

AudioLayer::AudioLayer() = default;
AudioLayer::~AudioLayer() = default;

void AudioLayer::setSynthesiser(AudioClipSamples::Synthesiser synthesiser) {
    synthesiser_ = std::move(synthesiser);
    if (output_) output_->clips().setSynthesiser(synthesiser_);
}

void AudioLayer::opened(WindowApp&) {
    output_ = std::make_unique<AudioOutput>();
    output_->clips().setSynthesiser(synthesiser_);
}

void AudioLayer::beginFrame() {
    if (output_) output_->update();
}

void AudioLayer::drawUi() {
    if (output_) output_->update();
}

void AudioLayer::closing() { output_.reset(); }

}  // namespace sj
