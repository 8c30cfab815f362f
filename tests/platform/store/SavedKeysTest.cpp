// The store as the game's scripts see it: typed keys, defaults, and a file that brings
// everything back after a restart.
#include "StoreTestSupport.h"
#include "platform/store/Prefs.h"
#include "platform/store/SavedKeys.h"

#include <bit>
#include <cmath>
#include <limits>
#include <random>

namespace sj {
namespace {

using test::LogCapture;
using test::readText;
using test::TempDir;

// Appends rather than "F" + std::to_string(i), on which GCC 12 at -O3 warns falsely.
std::string numbered(const char* word, std::size_t i) { return std::string(word).append(std::to_string(i)); }

TEST(SavedKeys, AbsentKeysReadAsDefaults) {
    SavedKeys store;
    EXPECT_EQ(store.GetInt("TotalEarning"), 0);
    EXPECT_EQ(store.GetFloat("Sounds"), 0.0f);
    EXPECT_EQ(store.GetString("GameId"), "");
    EXPECT_EQ(store.GetInt("TotalEarning", 7), 7);
    EXPECT_EQ(store.GetFloat("Sounds", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("GameId", "none"), "none");
    EXPECT_FALSE(store.HasKey("TotalEarning"));
}

TEST(SavedKeys, KeysAreCaseSensitive) {
    SavedKeys store;
    store.SetInt("level", 7);
    EXPECT_EQ(store.GetInt("Level"), 0);
    EXPECT_FALSE(store.HasKey("Level"));
    store.SetInt("Level", 3);
    store.SetInt("level", 8);
    EXPECT_EQ(store.GetInt("Level"), 3);
    EXPECT_EQ(store.GetInt("level"), 8);
    EXPECT_EQ(store.GetInt("LEVEL"), 0);
}

TEST(SavedKeys, AKeyHoldsOneTypeAndTheLastWriteDecides) {
    SavedKeys store;
    store.SetInt("Coins", 50);
    EXPECT_EQ(store.GetFloat("Coins", -1.0f), -1.0f);  // no silent conversion
    EXPECT_EQ(store.GetString("Coins", "?"), "?");
    store.SetFloat("Coins", 2.5f);
    EXPECT_EQ(store.GetFloat("Coins"), 2.5f);
    EXPECT_EQ(store.GetInt("Coins", -1), -1);
    store.SetString("Coins", "fifty");
    EXPECT_EQ(store.GetString("Coins"), "fifty");
    EXPECT_EQ(store.GetFloat("Coins"), 0.0f);
    EXPECT_TRUE(store.HasKey("Coins"));
}

TEST(SavedKeys, NonFiniteFloatIsRefusedAndLogged) {
    LogCapture log;
    SavedKeys store;
    store.SetFloat("Music", 0.25f);
    store.SetFloat("Music", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("Music", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("Music"), 0.25f);
    EXPECT_EQ(log.errors().size(), 2u);
}

// Values that are easy to get wrong in a text file: extremes, signs, escapes, floats
// that need all nine digits.
TEST(SavedKeys, EverythingSurvivesARestartExactly) {
    TempDir dir;
    const auto file = dir / "saved-keys.json";
    const std::vector<float> floats = {0.0f, -0.0f, 1.0f, 0.1f, 1.0f / 3.0f, 16777217.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(), 1e-10f, 3e38f,
                                       // The shortest text of this one, 7.038531e-26, read as a
                                       // double and then narrowed, gives its neighbour.
                                       std::bit_cast<float>(0x15ae43fdu)};
    std::vector<float> random;
    std::mt19937 rng(12345);
    while (random.size() < 2000) {
        float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        if (std::isfinite(f)) random.push_back(f);
    }
    {
        SavedKeys store(file);
        store.SetInt("TotalEarning", 1234);
        store.SetInt("Min", std::numeric_limits<int>::min());
        store.SetInt("Max", std::numeric_limits<int>::max());
        store.SetInt("level", 4);
        store.SetInt("Level", 9);
        for (std::size_t i = 0; i < floats.size(); ++i) store.SetFloat(numbered("F", i), floats[i]);
        for (std::size_t i = 0; i < random.size(); ++i) store.SetFloat(numbered("R", i), random[i]);
        store.SetString("GameId", "line\nbreak \"quoted\" back\\slash tab\t \u00e9\u4e2d");
        store.SetString("Empty", "");
        store.SetString("key with spaces and \"quotes\"", "x");
        store.EndFrame();
    }  // leaving waits for the save

    LogCapture log;
    SavedKeys again(file);
    EXPECT_TRUE(log.errors().empty());
    EXPECT_EQ(again.GetInt("TotalEarning"), 1234);
    EXPECT_EQ(again.GetInt("Min"), std::numeric_limits<int>::min());
    EXPECT_EQ(again.GetInt("Max"), std::numeric_limits<int>::max());
    EXPECT_EQ(again.GetInt("level"), 4);
    EXPECT_EQ(again.GetInt("Level"), 9);
    auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    for (std::size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(bits(again.GetFloat(numbered("F", i), 42.0f)), bits(floats[i])) << floats[i];
    for (std::size_t i = 0; i < random.size(); ++i)
        ASSERT_EQ(bits(again.GetFloat(numbered("R", i), 42.0f)), bits(random[i])) << random[i];
    EXPECT_EQ(again.GetString("GameId"), "line\nbreak \"quoted\" back\\slash tab\t \u00e9\u4e2d");
    EXPECT_TRUE(again.HasKey("Empty"));
    EXPECT_EQ(again.GetString("key with spaces and \"quotes\""), "x");
    // Types survive too: an int stays an int, a whole float stays a float.
    EXPECT_EQ(again.GetFloat("TotalEarning", -1.0f), -1.0f);
    EXPECT_EQ(again.GetInt("F2", -1), -1);
}

TEST(SavedKeys, FileIsReadableJsonWithFloatsMarkedAsFloats) {
    TempDir dir;
    const auto file = dir / "saved-keys.json";
    {
        SavedKeys store(file);
        store.SetFloat("Sounds", 1.0f);
        store.SetFloat("Music", 0.1f);
        store.SetInt("Coins", 50);
        store.SetString("GameId", "abc");
        store.EndFrame();
    }
    EXPECT_EQ(readText(file),
              "{\n  \"Coins\": 50,\n  \"GameId\": \"abc\",\n  \"Music\": 0.1,\n  \"Sounds\": 1.0\n}\n");
}

TEST(SavedKeys, CurrentStoreIsWhatPrefsUses) {
    TempDir dir;
    {
        SavedKeys store(dir / "saved-keys.json");
        SavedKeys::SetCurrent(&store);
        Prefs::SetInt("Coins", 50);
        Prefs::SetFloat("Sounds", 1.0f);
        Prefs::SetString("GameId", "g");
        EXPECT_EQ(store.GetInt("Coins"), 50);
        EXPECT_EQ(Prefs::GetFloat("Sounds"), 1.0f);
        EXPECT_EQ(Prefs::GetString("GameId"), "g");
        EXPECT_TRUE(Prefs::HasKey("Coins"));
        EXPECT_EQ(Prefs::GetInt("Missing", 3), 3);
        store.EndFrame();
    }
    // A store that goes away stops being current rather than leaving a dangling pointer.
    EXPECT_EQ(SavedKeys::Current(), nullptr);
    // With no current store the scripts still work, in memory.
    Prefs::SetInt("Coins", 9);
    EXPECT_EQ(Prefs::GetInt("Coins"), 9);
    EXPECT_EQ(SavedKeys(dir / "saved-keys.json").GetInt("Coins"), 50);
}

}  // namespace
}  // namespace sj
