/*
 * Answers input queries from game scripts by passing each one to the current InputState, looked up
 * afresh on every call, so no pointer to the service is kept here. Without a service the answers
 * are 0, false or empty values. Mouse buttons have no path of their own: they are turned into key
 * codes and go through the key queries.
 */
#include "platform/input/Input.h"

#include "platform/input/InputState.h"

namespace sj {
namespace {

// Button 1 gives Mouse0 + 1; 3 or -1 gives None, which reads as not pressed because InputState
// never queues an event for None. Relies on the mouse codes being consecutive.
KeyCode mouseKey(int button) {
    return button >= 0 && button <= 2 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
                                      : KeyCode::None;
}

}  // namespace

float Input::GetAxis(std::string_view name) {
    InputState* in = InputState::current();
    return in ? in->axis(name) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    InputState* in = InputState::current();
    return in ? in->axisRaw(name) : 0.0f;
}

bool Input::GetButton(std::string_view name) {
    InputState* in = InputState::current();
    return in && in->button(name);
}

bool Input::GetButtonDown(std::string_view name) {
    InputState* in = InputState::current();
    return in && in->buttonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
    InputState* in = InputState::current();
    return in && in->buttonUp(name);
}

bool Input::GetKey(KeyCode key) {
    InputState* in = InputState::current();
    return in && in->key(key);
}

bool Input::GetKeyDown(KeyCode key) {
    InputState* in = InputState::current();
    return in && in->keyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    InputState* in = InputState::current();
    return in && in->keyUp(key);
}

bool Input::GetMouseButton(int button) { return GetKey(mouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(mouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(mouseKey(button)); }

Vector3 Input::mousePosition() {
    InputState* in = InputState::current();
    if (!in) return {};
    return {in->mousePosition().x, in->mousePosition().y, 0};
}

int Input::touchCount() {
    InputState* in = InputState::current();
    return in ? static_cast<int>(in->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    InputState* in = InputState::current();
    // The size is cast to int so that a negative index is not compared as a huge unsigned number.
    if (!in || index < 0 || index >= static_cast<int>(in->touches().size())) return Touch{};
    return in->touches()[static_cast<size_t>(index)];
}

}  // namespace sj
