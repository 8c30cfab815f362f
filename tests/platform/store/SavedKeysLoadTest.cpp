// Starting the game on whatever is on disk: nothing, a good file, or a damaged one.
#include "StoreTestSupport.h"
#include "platform/store/SavedKeys.h"
#include "saved_state/SavedKeyNames.h"

#include <algorithm>
#include <limits>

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

// Past a handful of numbers too large for a double, the file is not taken apart key by key.
std::string manyHugeNumbers() {
    std::string text = "{";
    for (int k = 0; k < 40; ++k) text += "\"Key" + std::to_string(k) + "\": 1e400, ";
    return text + "\"Coins\": 5}";
}

INSTANTIATE_TEST_SUITE_P(
    Damages, SavedKeysCorrupt,
    ::testing::Values(Damage{"Empty", ""}, Damage{"Torn", goodFile.substr(0, goodFile.size() / 2)},
                      Damage{"Garbage", "\x89PNG\r\n\x1a\n\xff\xfe"},
                      Damage{"TrailingJunk", goodFile + "}"}, Damage{"Array", "[1, 2]"},
                      Damage{"Number", "50"}, Damage{"Text", "\"Coins\""},
                      Damage{"HugeNumbersEverywhere", manyHugeNumbers()}),
    [](const auto& test) { return std::string(test.param.name); });

struct BadKeys {
    const char* name;
    std::string contents;
    SavedKeyMap kept;                  // what the store must hold after loading
    std::vector<std::string> reported; // keys named by the error lines, in order
};

void PrintTo(const BadKeys& value, std::ostream* out) { *out << value.name; }

class SavedKeysBadKeys : public ::testing::TestWithParam<BadKeys> {};

// A file with a few bad keys costs only those keys: every other key is kept, each bad
// key is one error line naming it, the file as found is kept aside for a developer, and
// the first save writes the file without the bad keys, which then loads cleanly.
TEST_P(SavedKeysBadKeys, KeepsEveryGoodKeyAndDropsOnlyTheBadOnes) {
    TempDir dir;
    const auto file = dir / "saved-keys.json";
    writeText(file, GetParam().contents);
    LogCapture log;
    {
        SavedKeys store(file, nullptr, &keys::declaredType);
        for (const auto& [key, value] : GetParam().kept) {
            const SavedValue* held = store.Find(key);
            ASSERT_NE(held, nullptr) << key;
            EXPECT_EQ(*held, value) << key;
        }
        const auto errors = log.errors();
        ASSERT_EQ(errors.size(), GetParam().reported.size());
        for (std::size_t i = 0; i < errors.size(); ++i) {
            const std::string& key = GetParam().reported[i];
            if (GetParam().kept.count(key) == 0) {
                EXPECT_FALSE(store.HasKey(key)) << key;
            }
            EXPECT_NE(errors[i].find("\"" + key + "\""), std::string::npos) << errors[i];
            EXPECT_NE(errors[i].find(file.string()), std::string::npos) << errors[i];
        }
        auto aside = filesStartingWith(dir.path(), "saved-keys.json.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readText(aside[0]), GetParam().contents);
        store.EndFrame();
        store.Flush();
        EXPECT_EQ(store.succeededSaves(), 1u);
    }
    LogCapture again;
    SavedKeys reloaded(file, nullptr, &keys::declaredType);
    EXPECT_TRUE(again.errors().empty()) << again.errors()[0];
    EXPECT_EQ(filesStartingWith(dir.path(), "saved-keys.json.corrupt-").size(), 1u);
    for (const auto& [key, value] : GetParam().kept) {
        ASSERT_NE(reloaded.Find(key), nullptr) << key;
        EXPECT_EQ(*reloaded.Find(key), value) << key;
    }
    for (const auto& key : GetParam().reported) {
        if (!GetParam().kept.count(key)) {
            EXPECT_FALSE(reloaded.HasKey(key)) << key;
        }
    }
}

const SavedKeyMap goodKeys = {{"Music", 0.5f}, {"TotalEarning", 900}};

SavedKeyMap goodKeysAnd(SavedKeyMap more) {
    more.insert(goodKeys.begin(), goodKeys.end());
    return more;
}

INSTANTIATE_TEST_SUITE_P(
    Files, SavedKeysBadKeys,
    ::testing::Values(
        BadKeys{"Bool", R"({"Coins": true, "Music": 0.5, "TotalEarning": 900})", goodKeys, {"Coins"}},
        BadKeys{"Null", R"({"Music": 0.5, "Sounds": null, "TotalEarning": 900})", goodKeys, {"Sounds"}},
        BadKeys{"Nested", R"({"Coins": {"a": 1}, "Level": [2], "Music": 0.5, "TotalEarning": 900})", goodKeys,
                {"Coins", "Level"}},
        BadKeys{"IntTooBig", R"({"Coins": 2147483648, "Music": 0.5, "TotalEarning": 900})", goodKeys, {"Coins"}},
        BadKeys{"IntTooSmall", R"({"Coins": -2147483649, "Music": 0.5, "TotalEarning": 900})", goodKeys,
                {"Coins"}},
        BadKeys{"FloatTooBig", R"({"Music": 0.5, "Sounds": 1e39, "TotalEarning": 900})", goodKeys, {"Sounds"}},
        // Kinds the file can hold, but not the one the game keeps there: each would read
        // as the default and be overwritten by the game's next write of the key.
        BadKeys{"DeclaredTypes",
                R"({"Coins": 50.0, "GameId": 7, "Music": 0.5, "Player1Color3": "yes", "Sounds": 1,
                    "TotalEarning": 900, "UnlockedLevel0": 2.5})",
                goodKeys, {"Coins", "GameId", "Player1Color3", "Sounds", "UnlockedLevel0"}},
        BadKeys{"RepeatedKey", R"({"Coins": true, "Music": 0.5, "TotalEarning": 900, "Coins": 5})",
                goodKeysAnd({{"Coins", 5}}), {"Coins"}},
        // Too large for a double: the JSON parser itself gives up on such a number.
        BadKeys{"BeyondDouble", R"({"Coins": 1e400, "Level": [2, -1e999], "Music": 0.5, "Sounds": -1E+999,
                    "TotalEarning": 900})",
                goodKeys, {"Coins", "Level", "Sounds"}},
        // The largest float's own text reads as a double just above it, and is kept;
        // half a float step further would be infinity.
        BadKeys{"FloatRange", R"({"Music": 3.4028235e38, "Sounds": 3.4028236e38, "TotalEarning": 900})",
                {{"Music", std::numeric_limits<float>::max()}, {"TotalEarning", 900}}, {"Sounds"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Keys the game does not list (an animal's ownership key, a tool's own key) may hold
// any type; the game's own keys hold theirs, composite keys included.
TEST(SavedKeysLoad, UndeclaredKeysKeepAnyTypeAndDeclaredOnesTheirOwn) {
    TempDir dir;
    const auto file = dir / "saved-keys.json";
    writeText(file, R"({"Croc": 1, "Elephant": "owned", "Heron": 0.5, "Player01Color3": "x", "Player1Color3": 1,
                        "Sounds": 1.0, "GameId": "g", "UnlockMode2": 1, "Materials-1": 3})");
    LogCapture log;
    SavedKeys store(file, nullptr, &keys::declaredType);
    EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
    EXPECT_TRUE(filesStartingWith(dir.path(), "saved-keys.json.corrupt-").empty());
    EXPECT_EQ(store.GetString("Elephant"), "owned");
    EXPECT_EQ(store.GetFloat("Heron"), 0.5f);
    EXPECT_EQ(store.GetString("Player01Color3"), "x");
    EXPECT_EQ(store.GetInt("Player1Color3"), 1);
    EXPECT_EQ(store.GetInt("Materials-1"), 3);
}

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
