// Starting the game on whatever is on disk: nothing, a good file, or a damaged one.
#include "StoreTestSupport.h"
#include "platform/store/SavedKeys.h"

#include <algorithm>

namespace sj {
namespace {

using test::filesStartingWith;
using test::LogCapture;
using test::readText;
using test::TempDir;
using test::writeText;

TEST(SavedKeysLoad, MissingFileIsAFreshInstall) {
    TempDir dir;
    const auto file = dir / "not" / "yet" / "saved-keys.json";
    LogCapture log;
    {
        SavedKeys store(file);
        EXPECT_FALSE(store.HasKey("Coins"));
        EXPECT_TRUE(log.errors().empty());
        ASSERT_FALSE(log.infos().empty());
        store.SetInt("Coins", 50);
        store.EndFrame();
        store.Flush();
        EXPECT_EQ(store.succeededSaves(), 1u);
    }
    // The first save creates the missing folders.
    EXPECT_EQ(SavedKeys(file).GetInt("Coins"), 50);
}

struct Damage {
    const char* name;
    std::string contents;
};

void PrintTo(const Damage& value, std::ostream* out) { *out << value.name; }

class SavedKeysCorrupt : public ::testing::TestWithParam<Damage> {};

// Every damaged file is kept for a developer under a new name, reported, and the game
// starts as a fresh install; its next save writes a good file again.
TEST_P(SavedKeysCorrupt, IsSetAsideLoggedAndReplacedByTheNextSave) {
    TempDir dir;
    const auto file = dir / "saved-keys.json";
    writeText(file, GetParam().contents);
    LogCapture log;
    {
        SavedKeys store(file);
        EXPECT_FALSE(store.HasKey("Coins"));
        EXPECT_FALSE(store.HasKey("Music"));
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find(file.string()), std::string::npos) << log.errors()[0];

        auto aside = filesStartingWith(dir.path(), "saved-keys.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readText(aside[0]), GetParam().contents);
        EXPECT_FALSE(std::filesystem::exists(file));

        store.SetInt("Coins", 50);
        store.EndFrame();
    }
    LogCapture again;
    EXPECT_EQ(SavedKeys(file).GetInt("Coins"), 50);
    EXPECT_TRUE(again.errors().empty());
}

// A save cut in half, as a crash during a plain in-place write would leave it.
const std::string goodFile = "{\n  \"Coins\": 50,\n  \"Music\": 1.0,\n  \"TotalEarning\": 900\n}\n";

INSTANTIATE_TEST_SUITE_P(
    Damages, SavedKeysCorrupt,
    ::testing::Values(Damage{"Empty", ""}, Damage{"Torn", goodFile.substr(0, goodFile.size() / 2)},
                      Damage{"Garbage", "\x89PNG\r\n\x1a\n\xff\xfe"},
                      Damage{"TrailingJunk", goodFile + "}"}, Damage{"Array", "[1, 2]"},
                      Damage{"Number", "50"}, Damage{"BoolValue", "{\"Coins\": true}"},
                      Damage{"NullValue", "{\"Coins\": 1, \"Music\": null}"},
                      Damage{"NestedValue", "{\"Coins\": {\"a\": 1}}"},
                      Damage{"IntTooBig", "{\"Coins\": 2147483648}"},
                      Damage{"IntTooSmall", "{\"Coins\": -2147483649}"},
                      Damage{"FloatTooBig", "{\"Music\": 1e39}"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SavedKeysLoad, ASecondDamagedFileDoesNotOverwriteTheFirst) {
    TempDir dir;
    const auto file = dir / "saved-keys.json";
    LogCapture log;
    writeText(file, "first {");
    { SavedKeys store(file); }
    writeText(file, "second {");
    { SavedKeys store(file); }  // within the same second: same time stamp
    auto aside = filesStartingWith(dir.path(), "saved-keys.json.corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {readText(aside[0]), readText(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first {", "second {"}));
}

TEST(SavedKeysLoad, UnreadableFileIsSetAside) {
    TempDir dir;
    const auto file = dir / "saved-keys.json";
    std::filesystem::create_directory(file);  // reading a folder fails, even for root
    LogCapture log;
    {
        SavedKeys store(file);
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors()[0].find("unreadable"), std::string::npos) << log.errors()[0];
        store.SetInt("Coins", 50);
        store.EndFrame();
        store.Flush();
        EXPECT_EQ(store.succeededSaves(), 1u);
    }
    EXPECT_EQ(filesStartingWith(dir.path(), "saved-keys.json.corrupt-").size(), 1u);
    EXPECT_EQ(SavedKeys(file).GetInt("Coins"), 50);
}

}  // namespace
}  // namespace sj
