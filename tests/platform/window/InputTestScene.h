/*
 * Builds a small UI scene and makes SDL events by hand, so a test can drive the controls without
 * real devices. loadScene registers the classes, parses a scene text and gives its objects to the
 * engine; button presses then reach Hud through the calls named in the scene, and Hud logs them in
 * order. The event functions push nothing onto SDL's queue, so the caller passes each event on
 * itself.
 */
#pragma once
// A gameplay HUD in a scene file, for the controls tests: a pause button bound to
// Hud.PauseButton (which shows the full-screen pause panel and stops time, as the game's
// HUD does), an attack button bound to Hud.Attack, and the panel with a resume button.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/input/InputClasses.h"
#include "platform/ui/UiClasses.h"

namespace sj::test {

class Hud : public Component {
public:
    // A call such as Hud.Attack joins the name registered in loadScene to an op name given here,
    // so renaming either means changing the scene text too.
    static void Describe(ClassBuilder<Hud>& c) {
        c.op("PauseButton", &Hud::PauseButton).op("ResumeButton", &Hud::ResumeButton).op("Attack", &Hud::Attack);
    }
    void PauseButton() {
        calls.push_back("PauseButton");
        // The path repeats the scene's spelling, double n included; if nothing matches, the panel
        // step is skipped but time still stops.
        if (GameObject* panel = Engine::current().find("Canvas/PausePannel")) panel->SetActive(true);
        Engine::current().time().setTimeScale(0);
    }
    void ResumeButton() {
        calls.push_back("ResumeButton");
        if (GameObject* panel = Engine::current().find("Canvas/PausePannel")) panel->SetActive(false);
        // Resuming sets 1, not the scale from before the pause.
        Engine::current().time().setTimeScale(1);
    }
    void Attack() { calls.push_back("Attack"); }
    std::vector<std::string> calls;
};

// The pause button is found by its bound call (its object is "PauseBtn"); the attack
// button by its name.
constexpr const char* kHudScene = R"({"objects": [
  {"name": "Hud", "components": [{"class": "Hud"}]},
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "PauseBtn", "position": [-70, -70, 0],
     "components": [{"class": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [100, 100]},
                    {"class": "Image", "sprite": "ui/pause"},
                    {"class": "Button", "onClick": [{"target": "Hud", "call": "Hud.PauseButton"}]}]},
    {"name": "Attack", "position": [-160, 160, 0],
     "components": [{"class": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [180, 180]},
                    {"class": "Image"},
                    {"class": "Button", "onClick": [{"target": "Hud", "call": "Hud.Attack"}]}]},
    {"name": "PausePannel", "active": false,
     "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"class": "Image", "color": [0, 0, 0, 0.6]}],
     "children": [{"name": "Resume", "components": [{"class": "RectTransform", "sizeDelta": [300, 90]},
                    {"class": "Image"},
                    {"class": "Button", "onClick": [{"target": "Hud", "call": "Hud.ResumeButton"}]}]}]}]}]})";

inline void loadScene(Engine& engine, const char* text) {
    registerUiClasses();
    registerInputClasses();
    ClassRegistry::global().add<Hud>("Hud");
    ObjectTree tree;
    auto errors = SceneFileLoader(engine).loadText(text, "test scene", tree);
    // Throws before adopt, so a scene with errors never reaches the engine; only the first message
    // is kept.
    if (!errors.empty()) throw std::runtime_error(errors.front());
    engine.adopt(std::move(tree));
}

// SDL events as the window would receive them.
inline SDL_Event keyEvent(SDL_Scancode sc, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    // Only the scancode, the physical key, is filled in and not keysym.sym, so the event suits
    // code that reads scancodes.
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Left button only. SDL counts y down from the top while the UI counts up: at 1280x720 the attack
// button's centre, UI (1120, 160), is clicked at (1120, 560).
inline SDL_Event mouseButton(int x, int y, bool down, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

inline SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL touch positions are fractions of the window, not pixels: x 640 of 1280 is 0.5. Keep id and
// device the same from finger down to finger up, since together they identify the touch.
inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

inline SDL_Event padAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

inline SDL_Event padButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// No data1 or data2 is set, so this fits events without a payload, such as losing focus, rather
// than a resize.
inline SDL_Event windowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

}  // namespace sj::test
