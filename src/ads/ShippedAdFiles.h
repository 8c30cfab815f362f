#pragma once
// The advertising layer's files that ship with the game, in the folder named by the
// saved game identifier: the consent pictures and the enciphered privacy text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sj {

class Image;
class Texture2D;

class ShippedAdFiles {
public:
    // "<shipped-assets>/<GameId><name>"; empty when the GameId is not a safe folder name.
    static std::string path(const std::string& name);
    // The bytes of a shipped file, or the error text of why there are none.
    static std::optional<std::vector<std::uint8_t>> read(const std::string& name, std::string& error);
    // Decodes a shipped picture and shows it on the image (enabled, a sprite covering
    // the whole picture with its pivot at the centre). A missing or bad picture writes
    // "filenotfound" with the reason and leaves the image as it was.
    static bool showPicture(const std::string& name, Image* target);
    // The deciphered privacy text; nothing when it is missing or fails authentication.
    static std::optional<std::string> privacyText();

    static constexpr const char* kSplash = "UserSplash.jpg";
    static constexpr const char* kConsentPage1 = "ConsentS1.jpg";
    static constexpr const char* kConsentPage2 = "ConsentS2.jpg";
    static constexpr const char* kPrivacyText = "UserContent.txt";
};

}  // namespace sj
