/*
 * Holds one map of text settings for the whole process, filled from JSON and read by key. LoadFile
 * passes the file's text to LoadText, which builds a separate map and puts it in place only when
 * each entry has been accepted. One mutex guards the shared map.
 */
#include "platform/core/GameSettings.h"

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

namespace sj {
namespace {

// Settings are read on the main thread at start-up, but tools and the web worker may
// read them too.
std::mutex& settingsMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

// The caller must hold settingsMutex for as long as it uses the returned reference.
std::map<std::string, std::string>& GameSettings::values() {
    static std::map<std::string, std::string> v;
    return v;
}

std::string GameSettings::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read the settings file " + file.string();
    std::ostringstream text;
    text << in.rdbuf();
    std::string bad = LoadText(text.str());
    return bad.empty() ? bad : file.string() + ": " + bad;
}

std::string GameSettings::LoadText(const std::string& jsonText) {
    // The false argument turns exceptions off, so a syntax error comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) return "the settings are not valid JSON";
    if (!doc.is_object()) return "the settings must be one object of values by key";
    std::map<std::string, std::string> read;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_string()) {
            read[it.key()] = v.get<std::string>();
        } else if (v.is_boolean()) {
            read[it.key()] = v.get<bool>() ? "true" : "false";
        } else if (v.is_number_integer()) {
            read[it.key()] = std::to_string(v.get<long long>());
        } else if (v.is_number()) {
            // Keeps the short JSON form: 0.5 becomes "0.5", where std::to_string would give
            // "0.500000".
            read[it.key()] = v.dump();
        } else {
            return "setting \"" + it.key() + "\" must be a text, a number or true/false";
        }
    }
    // Locked only after parsing, so readers wait no longer than the exchange takes.
    std::lock_guard lock(settingsMutex());
    values() = std::move(read);
    return {};
}

std::string GameSettings::Get(const std::string& key) {
    std::lock_guard lock(settingsMutex());
    auto it = values().find(key);
    return it == values().end() ? std::string() : it->second;
}

bool GameSettings::Has(const std::string& key) {
    std::lock_guard lock(settingsMutex());
    return values().count(key) != 0;
}

void GameSettings::Set(const std::string& key, std::string value) {
    std::lock_guard lock(settingsMutex());
    values()[key] = std::move(value);
}

void GameSettings::Reset() {
    std::lock_guard lock(settingsMutex());
    values().clear();
}

}  // namespace sj
