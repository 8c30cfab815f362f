#pragma once
// What the game's scripts call to read and write saved keys: forwards to the current
// store (SavedKeys::Current()). While no store is current, as in a test that never sets
// one, the calls go to a store kept in memory only, so a script never crashes for want
// of a store; nothing written there reaches the disk.
#include <string>

namespace sj {

class Prefs {
public:
    static int GetInt(const std::string& key, int def = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetString(const std::string& key, std::string value);
    static bool HasKey(const std::string& key);
};

}  // namespace sj
