#pragma once
// Puts a message on a UI text letter by letter, as the mission statement appears at the
// start of a level. Typing waits its start delay, then shows one more letter every
// `timePerCharacter` seconds of scaled time, so a paused game also pauses the typing.
// Letters are whole UTF-8 characters: an accented letter never shows half written.
#include <cstddef>
#include <functional>
#include <string>

#include "platform/core/ClassRegistry.h"

namespace sj {

class TypewriterText : public Component {
public:
    static void Describe(ClassBuilder<TypewriterText>& c);

    // Seconds of scaled time between two letters; 0 or less shows the message at once.
    float timePerCharacter = 0.05f;
    // Name of the clip played for each letter. The audio layer plays it through
    // `onLetter`; the typing itself does not depend on it.
    std::string typeSound;
    // Called after each letter is written, with that letter.
    std::function<void(const std::string& letter)> onLetter;

    // Empties the text and stops any typing in progress.
    void Clear();
    // Empties the text, then types `message` starting `startDelay` seconds from now.
    void Type(const std::string& message, float startDelay);
    bool isTyping() const { return typing_; }
    const std::string& message() const { return message_; }

    void Update() override;

private:
    void show(size_t bytes);

    std::string message_;
    size_t writtenBytes_ = 0;
    long long lettersShown_ = 0;
    double clock_ = 0;        // scaled seconds counted since Type
    double startDelay_ = 0;
    long long typeFrame_ = -1;  // the frame Type was called in does not count
    bool typing_ = false;
    unsigned generation_ = 0;  // bumped by Clear and Type, so a letter hook may call either
};

}  // namespace sj
