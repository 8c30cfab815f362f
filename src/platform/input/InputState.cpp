/*
 * Collects input events in a queue and turns them, once per frame, into the state that readers
 * query. The feeding methods append to pending_; beginFrame clears the last frame's flags, passes
 * the queue through apply, which also notifies the UI and key listeners, and then moves the
 * smoothed keyboard axes. Gamepad values, script overrides and joystick feeds bypass the queue and
 * count from the next read. Axis reads combine these sources on demand, so apart from the smoothed
 * keyboard values no combined result is stored.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/ui/UiEventSystem.h"

namespace sj {
namespace {

// Holds the existing services in order of creation. Being a function-local static, the list is
// built on first use, whatever the order in which other globals are initialized.
std::vector<InputState*>& live() {
    static std::vector<InputState*> systems;
    return systems;
}

// On a tie the first argument wins: keyboard 1 against gamepad -1 gives 1. Callers therefore
// choose the preferred source by argument order.
float fartherFromZero(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }
// The feeds of one axis sit in a map keyed by their controls' addresses, which differ from
// run to run; two controls pushing equally hard in opposite directions must not be decided
// by that order, so the tie goes to the larger value.
float strongerFeed(float a, float b) { return std::fabs(b) == std::fabs(a) ? std::max(a, b) : fartherFromZero(a, b); }

bool anyHeld(const std::vector<KeyCode>& keys, const InputState& in) {
    return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return in.key(k); });
}

}  // namespace

// Joining the list last makes this service the current one; when it is destroyed, the one made
// before it takes over again.
InputState::InputState(Engine& engine) : engine_(&engine), axes_(AxisDefinition::defaults()) {
    engine.addSystem(this);
    live().push_back(this);
}

InputState::~InputState() {
    // engine_ is null once the engine has reported its own destruction, and then there is nothing
    // left to unregister from.
    if (engine_) engine_->removeSystem(this);
    auto& l = live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

InputState* InputState::current() { return live().empty() ? nullptr : live().back(); }

// Compares addresses only and never dereferences the argument, so a pointer to a destroyed service
// may be passed.
bool InputState::alive(const InputState* input) {
    const auto& l = live();
    return std::find(l.begin(), l.end(), input) != l.end();
}

// A definition with a known name replaces the old one in place, which keeps names unique. Adding a
// new one may move the table, so pointers from findAxis must not be kept across this call.
void InputState::defineAxis(AxisDefinition definition) {
    for (AxisDefinition& d : axes_) {
        if (d.name == definition.name) {
            d = std::move(definition);
            return;
        }
    }
    axes_.push_back(std::move(definition));
}

const AxisDefinition* InputState::findAxis(std::string_view name) const {
    for (const AxisDefinition& d : axes_)
        if (d.name == name) return &d;
    return nullptr;
}

// ---- reading -------------------------------------------------------------------------

float InputState::keyboardRaw(const AxisDefinition& d) const {
    // Opposite keys held together cancel out to 0; several keys on the same side still count as 1.
    return (anyHeld(d.positive, *this) ? 1.0f : 0.0f) - (anyHeld(d.negative, *this) ? 1.0f : 0.0f);
}

// Sets `known` when the axis has a definition or a gamepad value, so a device axis without a
// definition is valid and simply has no dead zone.
float InputState::platformAxis(std::string_view name, bool raw, bool& known) const {
    const AxisDefinition* d = findAxis(name);
    float keyboard = 0;
    if (d) {
        if (raw) {
            keyboard = keyboardRaw(*d);
        } else if (auto it = keyboard_.find(name); it != keyboard_.end()) {
            keyboard = it->second;
        }
    }
    float device = 0;
    auto dev = device_.find(name);
    if (dev != device_.end()) {
        float dead = d ? d->deadZone : 0.0f;
        // The dead zone cuts off without rescaling: with 0.25, a value of 0.2 reads 0 while 0.3
        // stays 0.3.
        device = std::fabs(dev->second) < dead ? 0.0f : dev->second;
    }
    known = d || dev != device_.end();
    return fartherFromZero(keyboard, device);
}

void InputState::reportUnknown(std::string_view name) const {
    // The set remembers names already reported, so an axis polled every frame logs one error
    // rather than one per frame.
    if (reported_.insert(std::string(name)).second)
        Log::Error("Input axis " + std::string(name) + " is not set up");
}

float InputState::axis(std::string_view name) const {
    // The override is checked before the lookup, so a script can drive a name that has no
    // definition without an error being logged.
    if (auto o = overrides_.find(name); o != overrides_.end()) return o->second;
    bool known = false;
    float v = platformAxis(name, false, known);
    if (!known) reportUnknown(name);
    return v;
}

float InputState::axisRaw(std::string_view name) const {
    if (auto o = overrides_.find(name); o != overrides_.end()) return o->second;
    bool known = false;
    float v = platformAxis(name, true, known);
    if (!known) reportUnknown(name);
    return v;
}

// Combines the override, the on-screen controls and the platform axis, and names the winner
// through `source` if it is not null.
float InputState::unsteeredJoystickAxis(JoystickChannel channel, std::string_view name, bool raw,
                                         StickSource* source) const {
    if (auto o = overrides_.find(name); o != overrides_.end()) {
        if (source) *source = o->second != 0 ? StickSource::Script : StickSource::None;
        return o->second;
    }
    float fed = 0;
    const auto& feeds = feeds_[static_cast<size_t>(channel)];
    auto f = feeds.find(name);
    if (f != feeds.end())
        for (const auto& [from, value] : f->second) fed = strongerFeed(fed, value);
    bool known = false;
    float platform = platformAxis(name, raw, known);
    // A name fed by an on-screen control counts as known even when the platform has no such axis.
    if (!known && f == feeds.end()) reportUnknown(name);
    const float v = fartherFromZero(fed, platform);
    if (source) {
        // The source is worked out by comparing values, so the order of the tests settles ties: a
        // feed of 1 with a held key also giving 1 is reported as Touch.
        if (v == 0)
            *source = StickSource::None;
        else if (v == fed)
            *source = StickSource::Touch;
        else if (auto dev = device_.find(name); dev != device_.end() && dev->second == v)
            *source = StickSource::Gamepad;
        else
            *source = StickSource::Keyboard;
    }
    return v;
}

float InputState::joystickAxis(JoystickChannel channel, std::string_view name, bool raw) const {
    const bool stickAxis = name == "Horizontal" || name == "Vertical";
    // Steering needs both stick axes of the primary channel at once, so other names and the
    // secondary channel skip it. Each steered read calls the adapter again, twice for a caller
    // that reads both axes.
    if (!steering_ || channel != JoystickChannel::Primary || !stickAxis)
        return unsteeredJoystickAxis(channel, name, raw, nullptr);
    StickSource source = StickSource::None;
    const Vector2 stick = rawStick(&source);
    const Vector2 steered = steering_->steer(stick, source);
    return name == "Horizontal" ? steered.x : steered.y;
}

Vector2 InputState::rawStick(StickSource* source) const {
    StickSource h = StickSource::None, v = StickSource::None;
    const Vector2 stick{unsteeredJoystickAxis(JoystickChannel::Primary, "Horizontal", false, &h),
                        unsteeredJoystickAxis(JoystickChannel::Primary, "Vertical", false, &v)};
    // The axis pushed farther names the device.
    if (source) *source = std::fabs(stick.x) > std::fabs(stick.y) ? h : v;
    return stick;
}

float InputState::deviceAxis(std::string_view name) const {
    auto dev = device_.find(name);
    return dev == device_.end() ? 0.0f : dev->second;
}

// Only the positive keys of the axis definition make up a button; gamepad values and overrides are
// not consulted.
bool InputState::button(std::string_view name) const {
    const AxisDefinition* d = findAxis(name);
    if (!d) reportUnknown(name);
    return d && anyHeld(d->positive, *this);
}

bool InputState::buttonDown(std::string_view name) const {
    const AxisDefinition* d = findAxis(name);
    if (!d) reportUnknown(name);
    // Looks at each key separately: pressing a second key of the same button reads as down again
    // while the first is still held.
    return d && std::any_of(d->positive.begin(), d->positive.end(), [&](KeyCode k) { return keyDown(k); });
}

bool InputState::buttonUp(std::string_view name) const {
    const AxisDefinition* d = findAxis(name);
    if (!d) reportUnknown(name);
    return d && std::any_of(d->positive.begin(), d->positive.end(), [&](KeyCode k) { return keyUp(k); });
}

// ---- feeding -------------------------------------------------------------------------

void InputState::setKey(KeyCode k, bool down) {
    // Count is the size of the key bitsets, so letting it through would index past their end.
    if (k == KeyCode::None || k == KeyCode::Count) return;
    pending_.push_back({Event::Kind::Key, k, down});
}

void InputState::setMouseButton(int button, bool down) {
    if (button < 0 || button > 2) return;
    setKey(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button), down);
}

void InputState::setMousePosition(const Vector2& position) {
    pending_.push_back({Event::Kind::MouseMove, KeyCode::None, false, 0, position});
}

void InputState::touchBegan(int fingerId, const Vector2& position) {
    pending_.push_back({Event::Kind::TouchBegan, KeyCode::None, false, fingerId, position});
}

void InputState::touchMoved(int fingerId, const Vector2& position) {
    pending_.push_back({Event::Kind::TouchMoved, KeyCode::None, false, fingerId, position});
}

void InputState::touchEnded(int fingerId, const Vector2& position) {
    pending_.push_back({Event::Kind::TouchEnded, KeyCode::None, false, fingerId, position});
}

void InputState::touchCanceled(int fingerId) {
    pending_.push_back({Event::Kind::TouchCanceled, KeyCode::None, false, fingerId, {}});
}

void InputState::setDeviceAxis(const std::string& name, float value) {
    // Clamped on entry, so readers can rely on -1..1 without checking again.
    device_[name] = Mathf::Clamp(value, -1.0f, 1.0f);
}

void InputState::setAxisOverride(const std::string& name, float value) {
    overrides_[name] = Mathf::Clamp(value, -1.0f, 1.0f);
}

void InputState::clearAxisOverride(std::string_view name) {
    if (auto it = overrides_.find(name); it != overrides_.end()) overrides_.erase(it);
}

// The two halves go into different queues because a press and release applied in the same frame
// would leave key() false throughout that frame. Called before frame 1, the key is down in frame 1
// and up in frame 2.
void InputState::pressKey(KeyCode k) {
    if (k == KeyCode::None || k == KeyCode::Count) return;
    pending_.push_back({Event::Kind::Key, k, true});
    later_.push_back({Event::Kind::Key, k, false});
}

bool InputState::pressKey(std::string_view keyName) {
    std::optional<KeyCode> k = parseKeyCode(keyName);
    if (!k || *k == KeyCode::None) return false;
    pressKey(*k);
    return true;
}

// Finds the lowest id used neither by a current touch nor by a queued touch event. Counting the
// queues lets two taps requested before the same frame get different fingers, such as 0 and 1.
int InputState::freeFinger() const {
    std::set<int> used;
    for (const Touch& t : touches_) used.insert(t.fingerId);
    for (const auto* queue : {&pending_, &later_})
        for (const Event& e : *queue)
            if (e.kind != Event::Kind::Key && e.kind != Event::Kind::MouseMove) used.insert(e.finger);
    int id = 0;
    while (used.count(id)) ++id;
    return id;
}

void InputState::touch(float x, float y) {
    int finger = freeFinger();
    pending_.push_back({Event::Kind::TouchBegan, KeyCode::None, false, finger, {x, y}});
    later_.push_back({Event::Kind::TouchEnded, KeyCode::None, false, finger, {x, y}});
}

// Each source has its own slot per axis, so a control overwrites only its own value. The axis name
// is copied only when its first feed arrives.
void InputState::feedJoystickAxis(JoystickChannel channel, std::string_view name, const void* source,
                                  float value) {
    auto& feeds = feeds_[static_cast<size_t>(channel)];
    auto it = feeds.find(name);
    if (it == feeds.end()) it = feeds.emplace(std::string(name), std::map<const void*, float>{}).first;
    it->second[source] = Mathf::Clamp(value, -1.0f, 1.0f);
}

void InputState::releaseJoystickAxes(const void* source) {
    for (auto& feeds : feeds_) {
        for (auto it = feeds.begin(); it != feeds.end();) {
            it->second.erase(source);
            // Axes left without a source are removed as well; erase returns the next iterator,
            // which keeps the loop valid.
            it = it->second.empty() ? feeds.erase(it) : std::next(it);
        }
    }
}

// ---- the frame -----------------------------------------------------------------------

Touch* InputState::findTouch(int finger) {
    // The pointer goes into touches_ and is good only until that vector changes.
    for (Touch& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

bool InputState::apply(const Event& e) {
    UiEventSystem* ui = UiEventSystem::current();
    switch (e.kind) {
        case Event::Kind::Key: {
            size_t i = index(e.key);
            // Without this check a repeated key-down from the device would set the down flag and
            // call the listeners again.
            if (e.down == held_[i]) return true;  // a repeat: no change
            held_[i] = e.down;
            (e.down ? down_ : up_)[i] = true;
            if (e.down)
                for (const auto& l : std::vector(keyDownListeners_)) l.second(e.key);
            // Decided once at the press, from the last mouse position applied, so a move to the
            // click point must be queued before the button. A drag that starts on free space stays
            // free when it later crosses a control.
            if (e.key == KeyCode::Mouse0) mouseFreeDrag_ = e.down && (!ui || !ui->raycast(mouse_));
            if (e.key == KeyCode::Mouse0 && ui) {
                if (e.down)
                    ui->pointerDown(PointerEventData::kMouse, mouse_);
                else
                    ui->pointerUp(PointerEventData::kMouse, mouse_);
            }
            return true;
        }
        case Event::Kind::MouseMove:
            // The offset is taken from the old position, so mouse_ must be updated afterwards.
            // Moves add up within a frame: x going from 100 to 110 to 125 gives a drag of 25.
            if ((mouseFreeDrag_ && held_[index(KeyCode::Mouse0)]) || held_[index(KeyCode::Mouse1)])
                lookDrag_ = lookDrag_ + (e.position - mouse_);
            mouse_ = e.position;
            if (held_[index(KeyCode::Mouse0)] && ui) ui->pointerMove(PointerEventData::kMouse, mouse_);
            return true;
        case Event::Kind::TouchBegan: {
            Touch* t = findTouch(e.finger);
            // The finger id is being reused while its previous touch still shows its end this
            // frame; the new touch waits until beginFrame has removed the old one.
            if (t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)) return false;
            if (t) return true;  // already down
            touches_.push_back({e.finger, e.position, {}, TouchPhase::Began});
            // Asked before pointerDown, so the answer reflects the UI as it was before any handler
            // reacted to the press.
            if (!ui || !ui->raycast(e.position)) freeDragFingers_.insert(e.finger);
            if (ui) ui->pointerDown(e.finger, e.position);
            return true;
        }
        case Event::Kind::TouchMoved: {
            Touch* t = findTouch(e.finger);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
            t->deltaPosition = t->deltaPosition + (e.position - t->position);
            if (freeDragFingers_.count(e.finger)) lookDrag_ = lookDrag_ + (e.position - t->position);
            t->position = e.position;
            // A touch that begins and moves in the same frame stays Began, otherwise readers would
            // miss its start.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            if (ui) ui->pointerMove(e.finger, e.position);
            return true;
        }
        case Event::Kind::TouchEnded:
        case Event::Kind::TouchCanceled: {
            Touch* t = findTouch(e.finger);
            if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return true;
            if (t->phase == TouchPhase::Began) return false;  // seen as begun for one frame first
            bool ended = e.kind == Event::Kind::TouchEnded;
            freeDragFingers_.erase(e.finger);
            // A cancel carries no position of its own, so the touch keeps its last one.
            if (ended) {
                t->deltaPosition = t->deltaPosition + (e.position - t->position);
                t->position = e.position;
            }
            t->phase = ended ? TouchPhase::Ended : TouchPhase::Canceled;
            if (ui) {
                if (ended)
                    ui->pointerUp(e.finger, e.position);
                else
                    ui->pointerCancel(e.finger);
            }
            return true;
        }
    }
    return true;
}

// Moves each smoothed value towards its key target, at `sensitivity` per second while pushed and
// `gravity` per second when not. With sensitivity 3, dt 0.1 and a value of -0.6, a target of 1
// gives -0.3; with snap the value first drops to 0 and ends at 0.3.
void InputState::updateKeyboardAxes(float dt) {
    for (const AxisDefinition& d : axes_) {
        float target = keyboardRaw(d);
        float& v = keyboard_[d.name];
        if (target != 0) {
            if (d.snap && v * target < 0) v = 0;
            v = Mathf::MoveTowards(v, target, d.sensitivity * dt);
        } else {
            v = Mathf::MoveTowards(v, 0, d.gravity * dt);
        }
    }
}

// `owner` serves only as a key for removal and is never dereferenced. One owner may add several
// listeners, and removal drops them all.
void InputState::addKeyDownListener(const void* owner, std::function<void(KeyCode)> listener) {
    keyDownListeners_.emplace_back(owner, std::move(listener));
}

void InputState::removeKeyDownListeners(const void* owner) {
    std::erase_if(keyDownListeners_, [owner](const auto& l) { return l.first == owner; });
}

// The order matters: old flags and ended touches go first, then events are applied, then the
// keyboard axes move using the keys just updated.
void InputState::beginFrame() {
    lookDrag_ = {};
    down_.reset();
    up_.reset();
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        // Also clears Began, which is what allows a postponed end to be applied in this frame.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    std::vector<Event> batch, second;
    // Both queues are emptied before any event is applied, so input fed by a listener or UI
    // handler lands in fresh queues and waits for the next frame instead of changing the batch
    // being walked.
    batch.swap(pending_);
    second.swap(later_);
    std::vector<Event> waiting;
    std::set<int> waitingFingers;  // a finger with a postponed event keeps its order
    for (const Event& e : batch) {
        bool touchEvent = e.kind != Event::Kind::Key && e.kind != Event::Kind::MouseMove;
        // Suppose one finger begins, ends and begins again in one batch. The end waits, so the
        // second begin must queue behind it: the end shows in the next frame and the new touch in
        // the one after.
        if (touchEvent && waitingFingers.count(e.finger)) {
            waiting.push_back(e);
        } else if (!apply(e)) {
            waiting.push_back(e);
            waitingFingers.insert(e.finger);
        }
    }
    updateKeyboardAxes(engine_ ? engine_->time().unscaledDeltaTime() : 0.0f);

    // Next frame: what had to wait, then the second halves of scripted presses, then
    // anything fed while this frame's events were handled.
    waiting.insert(waiting.end(), second.begin(), second.end());
    waiting.insert(waiting.end(), pending_.begin(), pending_.end());
    pending_.swap(waiting);
}

}  // namespace sj
