/*
 * Building an AdsFolders redirects process-wide paths, settings, ad state, network status, saved
 * keys and logging to a scratch folder and to its own members; destroying it puts them back and
 * deletes the folder. That state is static, so two live objects would overwrite each other.
 * Fixtures declare it ahead of an engine or server member, so those are destroyed while the
 * redirected state still stands.
 */
#pragma once
// What the advertising tests share: a temporary shipped-assets and data folder, the
// settings with a test pass phrase, an enciphering helper and a log recorder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/HalvernAds.h"
#include "ads/NetworkHandler.h"
#include "ads/UtilsSdk.h"
#include "platform/core/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/net/AppPaths.h"
#include "platform/net/FileIO.h"
#include "platform/net/InstalledApps.h"
#include "platform/net/NetworkStatus.h"
#include "platform/net/TextCipher.h"
#include "platform/store/Prefs.h"
#include "platform/store/SavedKeys.h"

namespace sj::test {

inline const std::string kTestPhrase = "pass phrase of the advertising tests";

class AdsFolders {
public:
    AdsFolders() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sj-ads-XXXXXX").string();
        // mkdtemp rewrites the six X in the string itself, so pattern names a real folder only
        // after the call succeeds.
        if (::mkdtemp(pattern.data())) root_ = pattern;
        std::filesystem::create_directories(assets());
        std::filesystem::create_directories(data());
        AppPaths::SetStreamingAssetsPath(assets().string());
        AppPaths::SetPersistentDataPath(data().string());
        GameSettings::Reset();
        GameSettings::Set(GameSettings::kCipherPassPhrase, kTestPhrase);
        HalvernAds::Reset();
        InstalledApps::SetList({});
        NetworkStatus::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        NetworkHandler::limits = WebRequestLimits{};
        NetworkHandler::limits.totalTimeoutMs = 1000;
        SavedKeys::SetCurrent(&keys_);
        Log::SetEchoToStderr(false);
        // The sink captures this, so the destructor has to remove it before the two lists are
        // destroyed. Levels other than Error go to infos.
        Log::SetSink([this](LogLevel level, const std::string& line) {
            (level == LogLevel::Error ? errors : infos).push_back(line);
        });
    }
    ~AdsFolders() {
        Log::SetSink({});
        Log::SetEchoToStderr(true);
        SavedKeys::SetCurrent(nullptr);
        NetworkStatus::SetOverride(std::nullopt);
        InstalledApps::Reset();
        HalvernAds::Reset();
        GameSettings::Reset();
        AppPaths::Reset();
        // With an error code, a failed delete cannot throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // The log sink and SavedKeys hold addresses inside this object, and a copy would delete the
    // same folder again.
    AdsFolders(const AdsFolders&) = delete;
    AdsFolders& operator=(const AdsFolders&) = delete;

    std::filesystem::path assets() const { return root_ / "assets"; }
    std::filesystem::path data() const { return root_ / "data"; }
    std::filesystem::path root() const { return root_; }

    static std::string encipher(const std::string& plain) { return TextCipher::Encipher(plain, kTestPhrase); }
    // gameId needs its trailing slash: "snapjaw/" writes assets/snapjaw/UserDetails.xml, while
    // "snapjaw" would write assets/snapjawUserDetails.xml beside the folder.
    void shipLocalDocument(const std::string& gameId, const std::string& plainXml) {
        std::filesystem::create_directories(assets() / gameId);
        FileIO::WriteAllText((assets() / (gameId + "UserDetails.xml")).string(), encipher(plainXml));
    }
    bool logged(const std::string& part, bool error = true) const {
        for (const std::string& l : error ? errors : infos)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> errors, infos;

private:
    std::filesystem::path root_;
    SavedKeys keys_;
};

}  // namespace sj::test
