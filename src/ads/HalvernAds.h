#pragma once
// The advertising layer's configuration: reads its XML documents (the shipped one and
// the two fetched in turn, see Draviklocal), keeps the addresses they give and builds
// the cross-promotion package list that the icon shows.
//
// Documents are stored enciphered with the game's text cipher. A document is only taken
// when it deciphers and its "IDs" element reads whole: a bad one is logged and leaves
// the earlier addresses and list as they were.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sj {

class NetworkHandler;

class HalvernAds {
public:
    static inline std::string packageName;
    static inline std::string DN, UR, AUR, GUR;
    // One empty entry per announced package; never filled (the list below is used).
    static inline std::vector<std::string> arrpackages;
    // The cross-promotion list: package entries of the latest document, minus the apps
    // already installed and the entries whose package name is not a safe file name.
    static inline std::vector<std::string> arlist;
    // 1 after a failed or impossible load, 2 after a received document.
    static inline int isadIDS_loadcounter = 0;
    // No network at configuration time.
    static inline bool HaltEverything = false;
    // A fetched document has been read (the read mark).
    static inline bool dataRead = false;
    // A request is configured and not yet answered by a read document.
    static inline bool initialised = false;
    static inline int screenOrientation = 0;
    // The plain text of the latest document taken.
    static inline std::string document;

    static constexpr const char* kVersion = "1.0";
    // Most package entries one document may announce.
    static constexpr int kMaxPackages = 256;

    static void setConfig(bool debugMode, const std::string& mpackageName, const std::string& AppName,
                          const std::string& AppBundleVersion, NetworkHandler& networkHandObj,
                          int screen_Orientation);
    // A fetched document (enciphered), or nothing after a failed request.
    static void init(const std::optional<std::string>& data);
    static void setDataObj(const std::string& plainText);
    // The shipped document (enciphered): taken directly, without the read mark.
    static bool readLocalDocument(const std::string& cipherText);

    static std::string getaddsurlpackage();
    static bool isapppresent(const std::string& appname);

    // The package name of a list entry: after the last "/", before the last "."; an
    // entry without "/" or without "." is its own name.
    static std::string GetProductName(const std::string& entry);
    // Whether a package name may become a file name in the data folder: letters,
    // digits, dots, underscores and dashes, not starting with a dot, 1 to 128 long.
    static bool isSafePackageName(std::string_view name);

    // Forgets everything (tests).
    static void Reset();

private:
    static std::optional<std::string> decipher(const std::string& cipherText);
    static bool parse(const std::string& plainText);
};

}  // namespace sj
