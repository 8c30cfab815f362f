/*
 * Appends each input to the current frame's events, if a frame is set, before handing it to the
 * wrapped controls, so the tape keeps the order of the calls.
 */
#include "playtest/RecordingControls.h"

namespace sj {

void RecordingControls::setAxis(const std::string& name, float value) {
    if (frame_) frame_->events.push_back({TapeEvent::Kind::Axis, name, value, {}});
    inner_.setAxis(name, value);
}

void RecordingControls::pressKey(const std::string& name) {
    if (frame_) frame_->events.push_back({TapeEvent::Kind::Key, name, 0, {}});
    inner_.pressKey(name);
}

void RecordingControls::tapAt(const Vector2& point) {
    if (frame_) frame_->events.push_back({TapeEvent::Kind::Tap, {}, 0, point});
    inner_.tapAt(point);
}

}  // namespace sj
