// The key vocabulary: exact texts, and composite keys with plain decimal numbers.
#include "saved_state/SavedKeyNames.h"

#include <gtest/gtest.h>
#include <limits>

namespace sj {
namespace {

TEST(SavedKeyNames, CompositeKeysJoinWordsAndPlainDecimals) {
    struct Case {
        std::string key;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {keys::unlockedLevelKey(0), "UnlockedLevel0"},
        {keys::unlockedLevelKey(2), "UnlockedLevel2"},
        {keys::unlockModeKey(1), "UnlockMode1"},
        {keys::playerOwnedKey(1), "Player1"},
        {keys::playerColorKey(1, 3), "Player1Color3"},
        {keys::playerColorKey(0, 10), "Player0Color10"},
        {keys::materialsKey(0), "Materials0"},
        {keys::compositeKey("UnlockedLevel", 14), "UnlockedLevel14"},
        {keys::compositeKey("Player", -1, "Color", -20), "Player-1Color-20"},
        {keys::compositeKey("Player", std::numeric_limits<int>::max()), "Player2147483647"},
        {keys::compositeKey("Player", std::numeric_limits<int>::min()), "Player-2147483648"},
        {keys::compositeKey(std::string("Materials"), 100), "Materials100"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST(SavedKeyNames, NamesAreTheGamesExactTexts) {
    EXPECT_STREQ(keys::level, "level");
    EXPECT_STREQ(keys::Level, "Level");
    EXPECT_STREQ(keys::levelselected, "levelselected");
    EXPECT_STREQ(keys::TotalEarning, "TotalEarning");
    EXPECT_STREQ(keys::Sounds, "Sounds");
    EXPECT_STREQ(keys::ConsentAd, "ConsentAd");
}

// Every key the game writes has its type; a near miss of a composite key is no key of
// the game and may hold anything.
TEST(SavedKeyNames, DeclaredTypesCoverEveryKeyOfTheGame) {
    using T = std::optional<SavedType>;
    struct Case {
        std::string key;
        T expected;
    };
    const std::vector<Case> cases = {
        {keys::Sounds, SavedType::Float},
        {keys::Music, SavedType::Float},
        {keys::GameId, SavedType::Text},
        {keys::GraphicsQuality, SavedType::Text},
        {keys::TotalEarning, SavedType::Int},
        {keys::Coins, SavedType::Int},
        {keys::level, SavedType::Int},
        {keys::Level, SavedType::Int},
        {keys::Player, SavedType::Int},
        {keys::unlockedLevelKey(14), SavedType::Int},
        {keys::unlockModeKey(2), SavedType::Int},
        {keys::playerOwnedKey(1), SavedType::Int},
        {keys::playerColorKey(1, 3), SavedType::Int},
        {keys::compositeKey("Player", -1, "Color", -20), SavedType::Int},
        {keys::materialsKey(0), SavedType::Int},
        {"UnlockedLevel", T{}},     // the word without its number
        {"Player01", T{}},          // a leading zero: compositeKey never writes it
        {"Player1Color", T{}},
        {"Player1Colour3", T{}},
        {"Materials0x", T{}},
        {"sounds", T{}},            // keys are case-sensitive
        {"Elephant", T{}},          // an animal's ownership key
    };
    for (const auto& c : cases) EXPECT_EQ(keys::declaredType(c.key), c.expected) << c.key;
}

}  // namespace
}  // namespace sj
