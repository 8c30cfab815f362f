/*
 * Feeds configuration documents to HalvernAds in a fixed order. Start hands over the shipped one,
 * Update sends the remote requests, and the two NetworkCall methods pass each answer to
 * HalvernAds::init. The shared xmltype links these steps: HalvernAds::parse moves it from 0 to 2
 * and then to 1, and Update only watches it.
 */
#include "ads/Draviklocal.h"

#include <exception>

#include "ads/GameId.h"
#include "ads/HalvernAds.h"
#include "ads/NetworkHandler.h"
#include "platform/core/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/TimeState.h"
#include "platform/net/AppPaths.h"
#include "platform/net/FileIO.h"
#include "platform/net/ScreenWake.h"

namespace sj {

void Draviklocal::Describe(ClassBuilder<Draviklocal>& c) {
    c.field("scenetime", &Draviklocal::scenetime)
        .field("packageName", &Draviklocal::packageName)
        .field("appName", &Draviklocal::appName)
        .field("bundleVersion", &Draviklocal::bundleVersion)
        .field("debugMode", &Draviklocal::debugMode)
        .op("setnextscentimer", &Draviklocal::setnextscentimer);
}

std::string Draviklocal::localDocumentPath() {
    auto folder = GameId::savedFolder();
    if (!folder) return {};
    return AppPaths::StreamingAssetsPath() + "/" + *folder + "UserDetails.xml";
}

// When the shipped document cannot be read, xmltype is not moved on from 0, and Update then sends
// no request. The settings are applied after the reading because parsing overwrites AUR and UR.
void Draviklocal::Start() {
    const std::string path = localDocumentPath();
    auto text = path.empty() ? std::nullopt : FileIO::ReadAllText(path);
    if (!text || !HalvernAds::readLocalDocument(*text))
        Log::Error("Ads: the shipped document " + (path.empty() ? std::string("(no GameId)") : path) +
                   " was not read");
    // The deployment's own addresses win over the shipped ones.
    if (std::string aur = GameSettings::Get(GameSettings::kAdsDocumentAddress); !aur.empty()) HalvernAds::AUR = aur;
    // Survives the AUR document too, since parse takes no addresses at stage 2.
    if (std::string ur = GameSettings::Get(GameSettings::kAdsUpdateAddress); !ur.empty()) HalvernAds::UR = ur;
}

void Draviklocal::Update() {
    if (!windowOpen_) return;
    time += Time::deltaTime();
    // With scenetime 10 and setnextscentimer(5), the window closes once the sum passes 15.
    // Extending it after it has closed does not open it again.
    if (time > scenetime) {
        windowOpen_ = false;
        return;
    }
    if (xmltype == 2 && askedAUR_ && HalvernAds::isadIDS_loadcounter == 1) {
        windowOpen_ = false;  // the first remote document failed: nothing more this run
        return;
    }
    if (xmltype == 2 && !HalvernAds::AUR.empty() && !askedAUR_) {
        // Marked before the call, so the address counts as asked even when request returns early.
        askedAUR_ = true;
        request();
    } else if (xmltype == 1 && !HalvernAds::UR.empty() && !askedUR_) {
        askedUR_ = true;
        request();
    }
}

void Draviklocal::request() {
    // Still true while an earlier request waits for its document; parse clears it when the AUR
    // document is taken.
    if (HalvernAds::initialised) return;
    ScreenWake::SetKeepAwake(true);
    // The member keeps the handler alive after this method returns.
    handler_ = std::make_shared<NetworkHandler>(this);
    HalvernAds::setConfig(debugMode, packageName, appName, bundleVersion, *handler_, 0);
}

void Draviklocal::NetworkCallSuccess(const std::string& data) {
    try {
        Log::Error("NetworkCallSuccess");
        HalvernAds::init(data);
    } catch (const std::exception&) {
        Log::Error("Ads Not Initialized");
    }
}

void Draviklocal::NetworkCallFailure(const std::string& errorMsg) {
    try {
        Log::Error("Ads request failed: " + errorMsg);
        // Passing nothing sets isadIDS_loadcounter to 1, which makes Update close the window if
        // the AUR document was the one asked for.
        HalvernAds::init(std::nullopt);
    } catch (const std::exception&) {
        Log::Error("Ads Not Initialized");
    }
}

}  // namespace sj
