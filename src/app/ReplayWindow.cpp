/*
 * Plays a replay's frames in a real window: run opens it from the options, hangs the drawing and
 * sound layers on it, and passes the caller's prepare function to the window's loop.
 */
#include "app/ReplayWindow.h"

#include <memory>
#include <ostream>

#include "app/SoundBankSynthesiser.h"
#include "art/MeshRig.h"
#include "art/SoundBank.h"
#include "platform/window/AudioLayer.h"
#include "platform/window/UiLayer.h"
#include "platform/window/WindowApp.h"

namespace sj {

int ReplayWindow::run(const std::function<bool(double& seconds)>& prepare) {
    WindowOptions wo;
    wo.width = options_.width;
    wo.height = options_.height;
    wo.fullscreen = options_.fullscreen;
    wo.screenshotPath = options_.screenshot;
    wo.frameStats = options_.frameStats;
    WindowApp window(wo, &out_);
    std::string error;
    if (!window.open(error)) {
        err_ << "snapjaw: cannot open the window: " << error << " (use --headless without a display)\n";
        return 2;
    }
    window.setBodyPoser(&poseRiggedMesh);
    // Declared before the audio layer, so it is destroyed after it; the synthesiser handed over
    // below only refers to the bank.
    SoundBank bank;
    UiLayer hud;
    AudioLayer sound;
    sound.setSynthesiser(soundBankSynthesiser(bank));
    window.addLayer(&hud);
    window.addLayer(&sound);
    double seconds = 0;
    // prepare writes this variable and the window reads it back as the frame's length.
    window.setFrameLength([&seconds] { return seconds; });
    int status = window.run(engine_, [&] { return prepare(seconds); });
    window.removeLayer(&sound);
    window.removeLayer(&hud);
    window.close();
    return status;
}

}  // namespace sj
