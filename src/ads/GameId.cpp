/*
 * Saves the ad folder identifier on Awake and returns it later only if isSafe accepts it, because
 * it becomes part of a file path.
 */
#include "ads/GameId.h"

#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {

void GameId::Describe(ClassBuilder<GameId>& c) { c.field("gameid", &GameId::gameid); }

void GameId::Awake() { Prefs::SetString(keys::GameId, gameid); }

bool GameId::isSafe(const std::string& id) {
    if (id.empty()) return true;
    // One closing slash is dropped first: "snapjaw/" is checked as "snapjaw", "a/b" fails on its
    // inner slash, and "/" fails as empty.
    std::string body = id.back() == '/' ? id.substr(0, id.size() - 1) : id;
    if (body.empty() || body.size() > 64 || body.front() == '.' || body.find("..") != std::string::npos) return false;
    for (char c : body) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> GameId::savedFolder() {
    std::string id = Prefs::GetString(keys::GameId);
    if (!isSafe(id)) {
        Log::Error("Ads: the saved GameId is not a safe folder name; the shipped ad files are not read");
        return std::nullopt;
    }
    // Returned with its slash, since callers append the file name directly.
    return id;
}

}  // namespace sj
