/*
 * Turns enciphered XML into the static configuration that the advertising layer shares. The
 * shipped text goes through decipher straight to parse, while a fetched one enters at init and
 * passes setDataObj, which refuses repeats and stops when there was no network.
 * Draviklocal::xmltype tells parse which stage it is in, and parse moves it on, which lets
 * Draviklocal send its next request. For a fetched document, setConfig comes first, as it decides
 * HaltEverything.
 */
#include "ads/HalvernAds.h"

#include <tinyxml2.h>

#include <charconv>
#include <exception>

#include "ads/AdIDs.h"
#include "ads/Draviklocal.h"
#include "ads/NetworkHandler.h"
#include "ads/UtilsSdk.h"
#include "platform/core/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/net/InstalledApps.h"
#include "platform/net/TextCipher.h"

namespace sj {
namespace {

// What one "IDs" element gives, taken only once it has been read whole.
struct ReadIDs {
    // The announced number, which can be larger than the list because entries may be left out.
    int count = 0;
    std::vector<std::string> list;
    std::string gur;
    bool hasAddresses = false;
    std::string dn, ur, aur;
};

// The whole text has to be a number in range: "12" is taken, while "12a", " 12" and an overflowing
// value are refused. After a refusal, out may still have changed ("12a" leaves 12), so callers
// must check the result.
bool readInt(const char* text, int& out) {
    if (!text) return false;
    std::string_view s(text);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Returns an error text, empty when the element was read.
std::string readElement(const tinyxml2::XMLElement& ids, int stage, ReadIDs& out) {
    if (const char* count = ids.Attribute("NativePopupCount")) {
        if (!readInt(count, out.count) || out.count < 0)
            return std::string("NativePopupCount is not a count: ") + count;
        if (out.count > HalvernAds::kMaxPackages)
            return "NativePopupCount " + std::to_string(out.count) + " is more than " +
                   std::to_string(HalvernAds::kMaxPackages);
    }
    // Attributes count from 1 and may have gaps: with a count of 3 and no Package2, Package1 and
    // Package3 are still read. Without NativePopupCount the count is 0 and no package is looked
    // at.
    for (int i = 1; i <= out.count; ++i) {
        const char* entry = ids.Attribute(("Package" + std::to_string(i)).c_str());
        if (!entry) continue;
        // Stored before the checks below, so gur ends as the last entry present, even one that is
        // skipped or already installed.
        out.gur = entry;
        std::string name = HalvernAds::GetProductName(entry);
        if (name.empty()) continue;
        if (!HalvernAds::isSafePackageName(name)) {
            Log::Error("Package" + std::to_string(i) + " skipped: its package name is not a safe file name");
            continue;
        }
        if (!HalvernAds::isapppresent(name)) out.list.push_back(entry);
    }
    // Only the shipped document (stage 0) and the UR document (stage 1) must give addresses. The
    // AUR document (stage 2) may lack them, and any it has are ignored, so the UR address needed
    // next stays in place.
    if (stage == 0 || stage == 1) {
        const char* dn = ids.Attribute("DN");
        const char* ur = ids.Attribute("UR");
        const char* aur = ids.Attribute("AUR");
        if (!dn || !ur || !aur) return "the document lacks DN, UR or AUR";
        out.hasAddresses = true;
        out.dn = dn;
        out.ur = ur;
        out.aur = aur;
    }
    return {};
}

}  // namespace

void HalvernAds::setConfig(bool debugMode, const std::string& mpackageName, const std::string& AppName,
                           const std::string& AppBundleVersion, NetworkHandler& networkHandObj,
                           int screen_Orientation) {
    screenOrientation = screen_Orientation;
    Log::Info(std::string("Ads layer version ") + kVersion);
    HaltEverything = !UtilsSdk::isInternetConnected();
    UtilsSdk::isDebugOn = debugMode;
    if (HaltEverything) {
        // This is the value Draviklocal::Update treats as a failed load; initialised is left alone
        // because no request goes out.
        isadIDS_loadcounter = 1;
        Log::Info("No network: no ads are to be expected");
        return;
    }
    initialised = true;
    networkHandObj.seturl();
    packageName = mpackageName;
    networkHandObj.setPackage(mpackageName);
    AdIDs::AppName = AppName;
    AdIDs::AppBundleID = AppBundleVersion;
}

std::optional<std::string> HalvernAds::decipher(const std::string& cipherText) {
    std::string error;
    auto plain = TextCipher::Decipher(cipherText, GameSettings::Get(GameSettings::kCipherPassPhrase), &error);
    if (!plain) Log::Error("Ads document not read: " + error);
    return plain;
}

void HalvernAds::init(const std::optional<std::string>& data) {
    if (!data) {
        isadIDS_loadcounter = 1;
        return;
    }
    // Set before parsing, because parse leaves stage 2 only while this is not zero.
    isadIDS_loadcounter = 2;
    if (auto plain = decipher(*data)) setDataObj(*plain);
    Log::Error("isadIDS_loadcounter " + std::to_string(isadIDS_loadcounter));
}

void HalvernAds::setDataObj(const std::string& plainText) {
    // The AUR document has already set the read mark; without clearing it here, the UR document
    // would be refused as a repeat.
    if (Draviklocal::xmltype == 1) dataRead = false;
    if (HaltEverything) return;
    Log::Error("Setting Data for Parsing.");
    if (dataRead) {
        Log::Error("Data Already Set..:");
        return;
    }
    // Marked before parsing, so a document that fails to parse also counts as read, and another
    // one at stage 2 is refused.
    dataRead = true;
    Log::Error("isadIDS_loadcounter  " + std::to_string(isadIDS_loadcounter));
    if (parse(plainText)) Log::Error("Successfully Read::::");
}

bool HalvernAds::readLocalDocument(const std::string& cipherText) {
    auto plain = decipher(cipherText);
    return plain && parse(*plain);
}

// Applies the "IDs" elements in turn, a later one replacing the list of an earlier one. A bad
// element ends the reading but does not undo those before it. XML without such an element counts
// as read and changes no address or list.
bool HalvernAds::parse(const std::string& plainText) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(plainText.data(), plainText.size()) != tinyxml2::XML_SUCCESS) {
        Log::Error(std::string("Ads document is not XML: ") + doc.ErrorStr());
        return false;
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root) {
        Log::Error("Ads document has no root element");
        return false;
    }
    document = plainText;
    for (const tinyxml2::XMLElement* ids = root->FirstChildElement("IDs"); ids;
         ids = ids->NextSiblingElement("IDs")) {
        // Read anew for each element, since the one before may have moved it. A second element in
        // the AUR document is therefore read at stage 1 and must give all three addresses.
        const int stage = Draviklocal::xmltype;
        ReadIDs read;
        std::string bad = readElement(*ids, stage, read);
        if (!bad.empty()) {
            Log::Error("Ads document not read: " + bad);
            return false;
        }
        AdIDs::NativePopupCount = read.count;
        // Sized by the announced count, not by the usable entries: five announced with two
        // installed gives five empty places here and three entries in arlist.
        arrpackages.assign(static_cast<size_t>(read.count), std::string());
        arlist = std::move(read.list);
        // A document without packages keeps the earlier GUR.
        if (!read.gur.empty()) GUR = read.gur;
        if (read.hasAddresses) {
            DN = read.dn;
            UR = read.ur;
            AUR = read.aur;
        }
        if (stage == 0) {
            Draviklocal::xmltype = 2;
        } else if (stage == 2 && isadIDS_loadcounter != 0) {
            // Makes UR due. Clearing initialised as well is needed, or Draviklocal::request would
            // return without sending. The test for a non-zero counter keeps a second element of
            // the shipped document, read before any fetch, from jumping ahead to this stage.
            Draviklocal::xmltype = 1;
            isadIDS_loadcounter = 0;
            initialised = false;
            Log::Error("Acount type complete");
        }
    }
    return true;
}

std::string HalvernAds::getaddsurlpackage() {
    if (AdIDs::NativePopupCount < 1 || arrpackages.empty()) return {};
    int n = std::min<int>(AdIDs::NativePopupCount, static_cast<int>(arrpackages.size()));
    return arrpackages[static_cast<size_t>(Random::Range(0, n))];
}

bool HalvernAds::isapppresent(const std::string& appname) { return InstalledApps::IsInstalled(appname); }

// "ads/com.some.game.png" gives "com.some.game", and "com.some.game" without a slash is returned
// unchanged. "some.site/game" has both signs but no dot after the slash, so it gives "", which
// readElement skips.
std::string HalvernAds::GetProductName(const std::string& entry) {
    if (entry.find('/') == std::string::npos || entry.find('.') == std::string::npos) return entry;
    std::string last = entry.substr(entry.rfind('/') + 1);
    size_t dot = last.rfind('.');
    if (dot == std::string::npos) return {};  // not supported: no extension on the last segment
    return last.substr(0, dot);
}

// No slash is accepted, so two dots inside a name cannot form a step to a parent folder.
bool HalvernAds::isSafePackageName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Also resets the count in AdIDs and the stage in Draviklocal, since parse would otherwise treat
// the next shipped document as a later stage. AdIDs::AppName, AdIDs::AppBundleID and the flags
// inside a Draviklocal object keep their values.
void HalvernAds::Reset() {
    packageName.clear();
    DN.clear();
    UR.clear();
    AUR.clear();
    GUR.clear();
    arrpackages.clear();
    arlist.clear();
    isadIDS_loadcounter = 0;
    HaltEverything = false;
    dataRead = false;
    initialised = false;
    screenOrientation = 0;
    document.clear();
    AdIDs::NativePopupCount = 0;
    Draviklocal::xmltype = 0;
}

}  // namespace sj
