// A recorded run survives the trip through its file bit for bit, and a damaged file is
// refused with the place that is wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "playtest/InputTape.h"

namespace sj {
namespace {

namespace fs = std::filesystem;

// Sends recorded runs through a JSON file and checks what InputTape::read makes of them. One test
// fills the file with InputTape::write, the other with raw text from writeText, and both then read
// it back. An empty message means success for writing and reading alike. The file name carries the
// process id so that parallel runs do not share it, and TearDown removes the file, which is no
// error if it was not written.
class TapeFile : public ::testing::Test {
protected:
    fs::path file = fs::temp_directory_path() / ("sj_tape_" + std::to_string(::getpid()) + ".json");
    void TearDown() override { fs::remove(file); }
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // next read. Opening it also empties the file, so each case replaces the one before.
    void writeText(const std::string& text) { std::ofstream(file) << text; }
};

TEST_F(TapeFile, KeepsSeedKeysFrameLengthsAndInputExactly) {
    InputTape tape;
    // Larger than 2147483647, so the seed survives only if it is handled as unsigned or in a wider
    // type.
    tape.seed = 4000000000u;
    tape.endHash = "00ff00ff00ff00ff";
    TapeLevel level;
    level.scene = "Mode0Gameplay";
    level.level = 2;
    // One key of each kind: whole number, float and text. The quotes inside the text have to be
    // escaped in JSON and restored on reading.
    level.keys = {{"Level", 2}, {"Sounds", 0.1f}, {"Name", std::string("snap \"jaw\"")}};
    // Neither 1/30 nor 1/3 has a finite decimal or binary form, so the exact comparisons below
    // fail if the file keeps too few digits.
    level.frames.push_back({1.0 / 30.0, {}});
    level.frames.push_back({1.0 / 3.0,
                            {{TapeEvent::Kind::Axis, "Horizontal", -1.0f / 3.0f, {}},
                             {TapeEvent::Kind::Key, "Space", 0, {}},
                             {TapeEvent::Kind::Tap, {}, 0, {1211.5f, 0.1f}}}});
    tape.levels = {level, level};
    // The two entries now differ in their level number, which shows that each is stored by itself
    // and in order.
    tape.levels[1].level = 0;
    ASSERT_EQ(tape.write(file), "");

    std::string error;
    InputTape back = InputTape::read(file, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(back.seed, tape.seed);
    EXPECT_EQ(back.endHash, tape.endHash);
    ASSERT_EQ(back.levels.size(), 2u);
    EXPECT_EQ(back.levels[1].level, 0);
    const TapeLevel& l = back.levels[0];
    EXPECT_EQ(l.scene, "Mode0Gameplay");
    EXPECT_EQ(l.keys, level.keys);
    ASSERT_EQ(l.frames.size(), 2u);
    EXPECT_EQ(l.frames[0].seconds, 1.0 / 30.0);
    EXPECT_EQ(l.frames[1].seconds, 1.0 / 3.0);
    ASSERT_EQ(l.frames[1].events.size(), 3u);
    EXPECT_EQ(l.frames[1].events[0].kind, TapeEvent::Kind::Axis);
    EXPECT_EQ(l.frames[1].events[0].name, "Horizontal");
    EXPECT_EQ(l.frames[1].events[0].value, -1.0f / 3.0f);
    EXPECT_EQ(l.frames[1].events[1].kind, TapeEvent::Kind::Key);
    EXPECT_EQ(l.frames[1].events[1].name, "Space");
    EXPECT_EQ(l.frames[1].events[2].kind, TapeEvent::Kind::Tap);
    EXPECT_EQ(l.frames[1].events[2].point.x, 1211.5f);
    EXPECT_EQ(l.frames[1].events[2].point.y, 0.1f);
}

TEST_F(TapeFile, RefusesDamagedFilesSayingWhatIsWrong) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Each text is meant to fail for one reason. 4294967296 is 2 to the power 32, one more than a
    // 32-bit unsigned seed can hold. Level entries and frames are counted from 1 in the messages.
    for (const Case& c : {
             Case{"{\"tape\": 1, \"seed\": ", "not a JSON document"},
             Case{R"({"levels": []})", "not a recorded run"},
             Case{R"({"tape": 1, "seed": -4, "levels": []})", "\"seed\" must be a whole number"},
             Case{R"({"tape": 1, "seed": 4294967296, "levels": []})", "\"seed\" must be a whole number"},
             Case{R"({"tape": 1, "seed": 3})", "\"levels\" must be a list"},
             Case{R"({"tape": 1, "seed": 3, "levels": [{"level": 0, "frames": []}]})", "level entry 1 needs a scene"},
             Case{R"({"tape": 1, "seed": 3, "levels": [{"scene": "A", "level": 0, "frames": [[0.03, [["jump"]]]]}]})",
                  "level entry 1 frame 1: unknown input 'jump'"},
             Case{R"({"tape": 1, "seed": 3, "levels": [{"scene": "A", "level": 0, "frames": [[-1, []]]}]})",
                  "seconds must not be negative"},
             Case{R"({"tape": 1, "seed": 3, "levels": [{"scene": "A", "level": 0, "frames": [[0.03, [["axis", "Vertical"]]]]}]})",
                  "an axis is"},
             Case{R"({"tape": 1, "seed": 3, "levels": [{"scene": "A", "level": 0, "keys": [["Level", "int", 1.5]], "frames": []}]})",
                  "key 'Level' needs a whole number"},
         }) {
        writeText(c.text);
        std::string error;
        InputTape::read(file, error);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << "\n -> " << error;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the message begins with the path.
        EXPECT_EQ(error.rfind(file.string(), 0), 0u) << "the error names the file: " << error;
    }
    std::string error;
    InputTape::read(file.string() + ".missing", error);
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace sj
