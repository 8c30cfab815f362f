/*
 * Finds, reads and decodes the shipped files. Both showPicture and privacyText go through read,
 * which builds the file name with path and reports a failure as text; they log that reason and
 * return false or nothing.
 */
#include "ads/ShippedAdFiles.h"

#include "ads/GameId.h"
#include "platform/core/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/Sprite.h"
#include "platform/net/AppPaths.h"
#include "platform/net/FileIO.h"
#include "platform/net/TextCipher.h"
#include "platform/ui/Image.h"

namespace sj {

std::string ShippedAdFiles::path(const std::string& name) {
    auto folder = GameId::savedFolder();
    if (!folder) return {};
    // No separator is added between folder and name, so the folder string has to bring its own:
    // "abc/" and "UserSplash.jpg" give "<assets>/abc/UserSplash.jpg".
    return AppPaths::StreamingAssetsPath() + "/" + *folder + name;
}

std::optional<std::vector<std::uint8_t>> ShippedAdFiles::read(const std::string& name, std::string& error) {
    const std::string file = path(name);
    if (file.empty()) {
        error = "the saved GameId is not a safe folder name";
        return std::nullopt;
    }
    if (!FileIO::Exists(file)) {
        error = file + ": no such file";
        return std::nullopt;
    }
    auto bytes = FileIO::ReadAllBytes(file);
    if (!bytes) error = file + ": cannot be read";
    return bytes;
}

// With a null target the picture is still decoded and registered, and the result is true.
bool ShippedAdFiles::showPicture(const std::string& name, Image* target) {
    std::string error;
    auto bytes = read(name, error);
    auto texture = std::make_shared<Texture2D>("ads/shipped/" + name);
    // LoadImage is tried only when there are bytes, so the error text from read is not
    // overwritten.
    if (bytes && !texture->LoadImage(*bytes)) error = name + ": not a picture this game can read";
    if (!error.empty()) {
        Log::Info("filenotfound " + error);
        return false;
    }
    // The rectangle spans the whole texture: 512 by 256 pixels give {0, 0, 512, 256}, with the
    // pivot at its middle.
    auto sprite = Sprite::Create(texture, Rect{0, 0, static_cast<float>(texture->width()),
                                               static_cast<float>(texture->height())},
                                 Vector2{0.5f, 0.5f});
    sprite->name = texture->name;
    // The image refers to its sprite by name, so both objects are registered before the name is
    // assigned below.
    if (AssetLibrary* library = AssetLibrary::current()) {
        library->add(texture);
        library->add(sprite);
    }
    if (target) {
        target->SetEnabled(true);
        target->sprite = sprite->name;
    }
    return true;
}

std::optional<std::string> ShippedAdFiles::privacyText() {
    std::string error;
    auto bytes = read(kPrivacyText, error);
    if (!bytes) {
        Log::Info("filenotfound " + error);
        return std::nullopt;
    }
    // Building the string from a range keeps zero bytes, which enciphered data may contain.
    auto text = TextCipher::Decipher(std::string(bytes->begin(), bytes->end()),
                                     GameSettings::Get(GameSettings::kCipherPassPhrase), &error);
    if (!text) Log::Error("The privacy text was not read: " + error);
    return text;
}

}  // namespace sj
