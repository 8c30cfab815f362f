#pragma once
// The game's deployment settings: plain text values by key, shipped with the game in
// content/settings.json ({"RateUsAddress": "https://...", ...}). They hold what differs
// between deployments and must not live in the code: store and privacy addresses, the
// addresses of the advertising layer's remote documents (empty by default, so a default
// game makes no network request) and the pass phrase of the text cipher.
//
// Values are read at start-up; an absent key reads as an empty text. The file may hold
// texts, numbers and true/false (kept as their text); anything else (objects, arrays,
// null) is refused with the key named, and a bad file changes nothing. Values are never
// written to the log: some are secrets.
#include <filesystem>
#include <map>
#include <string>

namespace sj {

class GameSettings {
public:
    // Replaces the settings with those of the file; returns an error text (empty on
    // success). On an error the settings stay as they were.
    static std::string LoadFile(const std::filesystem::path& file);
    // The same for a text already read (tools, tests).
    static std::string LoadText(const std::string& jsonText);

    static std::string Get(const std::string& key);
    static bool Has(const std::string& key);
    // Sets one value for this run (tests, tools); nothing is written to the file.
    static void Set(const std::string& key, std::string value);
    // Forgets every value (tests).
    static void Reset();

    // Keys the game reads.
    static constexpr const char* kRateUsAddress = "RateUsAddress";
    static constexpr const char* kMoreGamesAddress = "MoreGamesAddress";
    static constexpr const char* kStoreDetailsPrefix = "StoreDetailsPrefix";
    static constexpr const char* kPrivacyPolicyAddress = "PrivacyPolicyAddress";
    static constexpr const char* kAdsDocumentAddress = "AdsDocumentAddress";
    static constexpr const char* kAdsUpdateAddress = "AdsUpdateAddress";
    static constexpr const char* kCipherPassPhrase = "CipherPassPhrase";

    static constexpr const char* kFileName = "settings.json";

private:
    static std::map<std::string, std::string>& values();
};

}  // namespace sj
