/*
 * Checks that settings are read from flat JSON into text values, that a rejected file leaves the
 * earlier values alone, and what the shipped file contains. The loaders return an empty string on
 * success and an error text otherwise. Settings are shared by the whole process, so each test
 * holds a guard that resets them when it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/GameSettings.h"

namespace sj::test {
namespace {

// Resetting in a destructor also covers a test that leaves early through a failed ASSERT.
struct SettingsReset {
    ~SettingsReset() { GameSettings::Reset(); }
};

TEST(GameSettings, ReadsPlainValuesByKeyAndAbsentKeysAreEmpty) {
    SettingsReset reset;
    ASSERT_EQ(GameSettings::LoadText(R"({"A": "https://x.example/a", "N": 12, "F": 0.5, "B": true, "E": ""})"),
              "");
    EXPECT_EQ(GameSettings::Get("A"), "https://x.example/a");
    EXPECT_EQ(GameSettings::Get("N"), "12");
    EXPECT_EQ(GameSettings::Get("F"), "0.5");
    EXPECT_EQ(GameSettings::Get("B"), "true");
    // `Get` gives "" for an empty value and for an absent key alike, so `Has` is what tells "E"
    // from "Missing".
    EXPECT_TRUE(GameSettings::Has("E"));
    EXPECT_EQ(GameSettings::Get("E"), "");
    EXPECT_FALSE(GameSettings::Has("Missing"));
    EXPECT_EQ(GameSettings::Get("Missing"), "");
    EXPECT_EQ(GameSettings::Get("a"), "");  // keys are case-sensitive

    // A second file replaces the first one whole.
    ASSERT_EQ(GameSettings::LoadText(R"({"N": "7"})"), "");
    EXPECT_EQ(GameSettings::Get("N"), "7");
    EXPECT_FALSE(GameSettings::Has("A"));
}

TEST(GameSettings, ABadFileIsNamedAndChangesNothing) {
    SettingsReset reset;
    // A marker from before the bad loads: if a failed load cleared or replaced the settings, it
    // would be gone.
    GameSettings::Set("Kept", "yes");
    struct Case {
        const char* text;
        const char* errorPart;
    } cases[] = {
        {"{\"A\": ", "not valid JSON"},
        {"[1, 2]", "one object"},
        {R"({"A": "x", "Deep": {"x": 1}})", "\"Deep\""},
        {R"({"List": [1]})", "\"List\""},
        {R"({"Nothing": null})", "\"Nothing\""},
    };
    for (const Case& c : cases) {
        std::string error = GameSettings::LoadText(c.text);
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(GameSettings::Get("Kept"), "yes") << c.text;
        // In the "Deep" case the valid "A" comes before the bad value, so this catches a loader
        // that stores values before it has checked the whole file.
        EXPECT_FALSE(GameSettings::Has("A")) << c.text;
    }
    std::string missing = GameSettings::LoadFile("no-such-folder/settings.json");
    EXPECT_NE(missing.find("no-such-folder/settings.json"), std::string::npos);
    EXPECT_EQ(GameSettings::Get("Kept"), "yes");
}

TEST(GameSettings, TheShippedFileMakesNoNetworkRequestByDefault) {
    SettingsReset reset;
    ASSERT_EQ(GameSettings::LoadFile(std::filesystem::path(SJ_SOURCE_DIR) / "content" / GameSettings::kFileName),
              "");
    // Remote advertising documents are a deployment's choice: none by default.
    EXPECT_TRUE(GameSettings::Has(GameSettings::kAdsDocumentAddress));
    // An absent key would also read as "", which is why the line above first checks that the key
    // is present.
    EXPECT_EQ(GameSettings::Get(GameSettings::kAdsDocumentAddress), "");
    EXPECT_EQ(GameSettings::Get(GameSettings::kAdsUpdateAddress), "");
    for (const char* key : {GameSettings::kRateUsAddress, GameSettings::kMoreGamesAddress,
                            GameSettings::kStoreDetailsPrefix, GameSettings::kPrivacyPolicyAddress}) {
        // `rfind` with position 0 can match only at the start, so this is a prefix test, and an
        // absent key fails it.
        EXPECT_EQ(GameSettings::Get(key).rfind("https://", 0), 0u) << key;
    }
    EXPECT_GE(GameSettings::Get(GameSettings::kCipherPassPhrase).size(), 16u);
}

}  // namespace
}  // namespace sj::test
