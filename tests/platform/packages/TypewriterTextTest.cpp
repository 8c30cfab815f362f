#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/packages/TypewriterText.h"
#include "platform/ui/Text.h"

namespace sj {
namespace {

class Typewriter : public ::testing::Test {
protected:
    void SetUp() override {
        text->text = "old message";
        typewriter->timePerCharacter = 0.05f;
    }
    // The text after each of `frames` frames of `seconds`.
    std::vector<std::string> run(int frames, double seconds) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            engine.frame(seconds);
            seen.push_back(text->text);
        }
        return seen;
    }
    Engine engine;
    GameObject* object = engine.createObject("TutorialText");
    Text* text = object->AddComponent<Text>();
    TypewriterText* typewriter = object->AddComponent<TypewriterText>();
};

TEST_F(Typewriter, WaitsForTheStartDelayThenAddsOneLetterPerStep) {
    typewriter->Type("Eat 5", 0.1f);
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(run(8, 0.05),
              (std::vector<std::string>{"", "E", "Ea", "Eat", "Eat ", "Eat 5", "Eat 5", "Eat 5"}));
    EXPECT_FALSE(typewriter->isTyping());
}

TEST_F(Typewriter, CountsScaledTimeInShortOrLongFrames) {
    typewriter->Type("abcdefgh", 0.1f);
    // Frames of 0.02 s: the delay ends on the fifth frame, a letter every 2.5 frames.
    auto seen = run(10, 0.02);
    EXPECT_EQ(seen[3], "");
    EXPECT_EQ(seen[4], "a");
    EXPECT_EQ(seen[6], "a");
    EXPECT_EQ(seen[7], "ab");
    EXPECT_EQ(seen[9], "abc");

    // One long frame writes every letter that fell due in it.
    typewriter->Type("abcdefgh", 0.1f);
    EXPECT_EQ(run(1, 0.3), (std::vector<std::string>{"abcde"}));

    // Paused, nothing moves; afterwards typing goes on where it was.
    engine.time().setTimeScale(0);
    EXPECT_EQ(run(20, 0.05), std::vector<std::string>(20, "abcde"));
    engine.time().setTimeScale(1);
    EXPECT_EQ(run(1, 0.05), (std::vector<std::string>{"abcdef"}));
}

TEST_F(Typewriter, ClearStopsTypingHalfWay) {
    typewriter->Type("Hello", 0.1f);
    EXPECT_EQ(run(3, 0.05), (std::vector<std::string>{"", "H", "He"}));
    typewriter->Clear();
    EXPECT_EQ(text->text, "");
    EXPECT_FALSE(typewriter->isTyping());
    EXPECT_EQ(run(10, 0.05), std::vector<std::string>(10, ""));

    // Typed again, the new message starts from its first letter after its own delay.
    typewriter->Type("Run", 0.1f);
    EXPECT_EQ(run(4, 0.05), (std::vector<std::string>{"", "R", "Ru", "Run"}));
}

TEST_F(Typewriter, RetypingReplacesTheMessageInProgress) {
    typewriter->Type("first message", 0);
    run(3, 0.05);
    typewriter->Type("xy", 0.05f);
    EXPECT_EQ(run(3, 0.05), (std::vector<std::string>{"x", "xy", "xy"}));
}

TEST_F(Typewriter, WritesWholeCharactersAndReportsEachLetter) {
    std::vector<std::string> letters;
    typewriter->onLetter = [&](const std::string& l) { letters.push_back(l); };
    typewriter->Type("H\xC3\xA9\xE2\x82\xAC!", 0.05f);  // "Hé€!"
    EXPECT_EQ(run(5, 0.05), (std::vector<std::string>{"H", "H\xC3\xA9", "H\xC3\xA9\xE2\x82\xAC",
                                                      "H\xC3\xA9\xE2\x82\xAC!",
                                                      "H\xC3\xA9\xE2\x82\xAC!"}));
    EXPECT_EQ(letters, (std::vector<std::string>{"H", "\xC3\xA9", "\xE2\x82\xAC", "!"}));
}

TEST_F(Typewriter, ALetterHookMayClearTheText) {
    typewriter->onLetter = [&](const std::string&) { typewriter->Clear(); };
    typewriter->timePerCharacter = 0;  // everything falls due at once
    typewriter->Type("abc", 0);
    EXPECT_EQ(run(2, 0.05), (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace sj
