/*
 * Reveals a stored message by writing ever longer prefixes of it into the Text on the same object.
 * Type resets the progress and clock; each Update then works out how many letters are due by now
 * and writes the missing ones singly, calling the hook after each. A slow frame therefore catches
 * up without skipping a letter.
 */
#include "platform/packages/TypewriterText.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TimeState.h"
#include "platform/ui/Text.h"

namespace sj {
namespace {

// Frame times are floats summed in a double: 5 frames of 0.02 s must reach a 0.1 s delay.
constexpr double kSlack = 1e-5;

// Length in bytes of the UTF-8 character that starts at `i` (1 for a stray byte).
size_t letterLength(const std::string& s, size_t i) {
    auto lead = static_cast<unsigned char>(s[i]);
    size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A character cut off by the end of the string counts as single bytes, so the caller never
    // steps past the end.
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

void TypewriterText::Describe(ClassBuilder<TypewriterText>& c) {
    c.field("timePerCharacter", &TypewriterText::timePerCharacter)
        .field("typeSound", &TypewriterText::typeSound)
        .op("Clear", &TypewriterText::Clear);
}

void TypewriterText::show(size_t bytes) {
    writtenBytes_ = bytes;
    if (Text* t = GetComponent<Text>()) t->text = message_.substr(0, bytes);
}

void TypewriterText::Clear() {
    ++generation_;
    typing_ = false;
    message_.clear();
    show(0);
}

void TypewriterText::Type(const std::string& message, float startDelay) {
    message_ = message;
    lettersShown_ = 0;
    clock_ = 0;
    startDelay_ = startDelay > 0 ? startDelay : 0;
    typeFrame_ = Time::frameCount();
    typing_ = true;
    ++generation_;
    if (!GetComponent<Text>())
        Log::Error("TypewriterText on " + gameObject().path() + " has no Text to write into");
    show(0);
}

void TypewriterText::Update() {
    if (!typing_) return;
    // The delay starts counting from the next frame, even if Update still runs in the frame of the
    // Type call.
    if (Time::frameCount() == typeFrame_) return;
    clock_ += Time::deltaTime();
    if (clock_ + kSlack < startDelay_) return;

    long long due = 0;
    // The byte count is enough to show everything, since a letter takes at least one byte.
    // Otherwise the first letter is due as the delay ends: with delay 0.1 and 0.05 per letter, a
    // clock of 0.2 makes three due.
    if (timePerCharacter <= 0)
        due = static_cast<long long>(message_.size());
    else
        due = static_cast<long long>(std::floor((clock_ - startDelay_) / timePerCharacter + kSlack)) + 1;

    size_t bytes = writtenBytes_;
    const unsigned generation = generation_;
    while (lettersShown_ < due && bytes < message_.size()) {
        size_t n = letterLength(message_, bytes);
        std::string letter = message_.substr(bytes, n);
        bytes += n;
        ++lettersShown_;
        show(bytes);
        if (onLetter) onLetter(letter);
        // After such a call the local byte position belongs to the old text, and going on would
        // overwrite the new state.
        if (generation_ != generation) return;  // the hook cleared or retyped the text
    }
    // An empty message also ends here, once its delay is over.
    if (bytes >= message_.size()) typing_ = false;
}

}  // namespace sj
