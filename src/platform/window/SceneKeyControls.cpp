#include "platform/window/SceneKeyControls.h"

#include "platform/input/InputState.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/InputSceneControls.h"

namespace sj {

SceneKeyControls::SceneKeyControls(InputState& input) : input_(&input) {
    input.addKeyDownListener(this, [](KeyCode k) { keyWentDown(k); });
}

SceneKeyControls::~SceneKeyControls() {
    if (InputState::alive(input_)) input_->removeKeyDownListeners(this);
}

void SceneKeyControls::keyWentDown(KeyCode key) {
    UiEventSystem* ui = UiEventSystem::current();
    if (!ui) return;
    if (key == KeyCode::Escape) {
        // Resume first: the pause button may stay reachable beside the pause panel, and a
        // second press must resume, not pause again.
        if (!InputSceneControls::press(*ui, InputSceneControl::resume))
            InputSceneControls::press(*ui, InputSceneControl::pause);
    } else if (key == KeyCode::Space) {
        InputSceneControls::press(*ui, InputSceneControl::attack);
    } else if (key >= KeyCode::Alpha1 && key <= KeyCode::Alpha4) {
        // 1 to 4 press the power-up buttons as a finger would, so a locked one does nothing.
        const int i = static_cast<int>(key) - static_cast<int>(KeyCode::Alpha1);
        InputSceneControls::press(*ui, InputSceneControl::powerUps[i]);
    }
}

}  // namespace sj
