#pragma once
// The sound as a window layer: the audio device opens with the window and closes with it;
// what the audio model holds audible is handed to the mixer in every frame, after the
// engine's frame steps (so a bite started in this frame's Update is heard at once) and
// again at the start of the next frame (so sound keeps following the model in frames that
// draw nothing).
//
//     AudioLayer sound;
//     sound.setSynthesiser([&bank](std::string_view name) { ...samples of bank.find(name)... });
//     window.addLayer(&sound);
#include <memory>

#include "platform/window/AudioClipSamples.h"
#include "platform/window/WindowLayer.h"

namespace sj {

class AudioOutput;

class AudioLayer : public WindowLayer {
public:
    AudioLayer();
    ~AudioLayer() override;

    // Where clips without samples get theirs (the game's synthesised sounds), by name.
    void setSynthesiser(AudioClipSamples::Synthesiser synthesiser);

    void opened(WindowApp& window) override;
    void beginFrame() override;
    void drawUi() override;
    void closing() override;

    // Present while the window is open.
    AudioOutput* output() { return output_.get(); }

private:
    AudioClipSamples::Synthesiser synthesiser_;
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace sj
