/*
 * Reads the game's own promotions from a JSON file and chooses one for a scene. load checks the
 * document, turns each picture into a sprite in the current asset library and fills promotions and
 * placements; forScene then only looks things up in those two lists. Failure comes back as a text,
 * and an empty text means success.
 */
#include "ads/HouseAdCatalogue.h"

#include "platform/core/DataValue.h"
#include "platform/core/Log.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/Sprite.h"
#include "platform/net/AppPaths.h"
#include "platform/net/FileIO.h"

namespace sj {
namespace {

// A missing key and a value that is not a string both give "", so callers need one test.
std::string text(const DataValue& obj, const char* key) {
    const DataValue* v = obj.find(key);
    return v && v->isString() ? v->asString() : std::string();
}

// Decodes a shipped picture into a sprite of the current asset library.
std::string loadPicture(const std::filesystem::path& file) {
    AssetLibrary* library = AssetLibrary::current();
    auto bytes = FileIO::ReadAllBytes(file.string());
    if (!bytes) return {};
    // The folder prefix becomes part of the sprite's name: "fox.png" is known as "ads/fox.png".
    auto texture = std::make_shared<Texture2D>("ads/" + file.filename().string());
    if (!texture->LoadImage(*bytes)) return {};
    auto sprite = Sprite::Create(texture, Rect{0, 0, static_cast<float>(texture->width()),
                                               static_cast<float>(texture->height())},
                                 Vector2{0.5f, 0.5f}, 128);
    sprite->name = texture->name;
    // Callers get only the name, so the sprite and its texture are handed to the library before
    // the local pointers go.
    if (library) {
        library->add(texture);
        library->add(sprite);
    }
    return sprite->name;
}

}  // namespace

std::filesystem::path HouseAdCatalogue::shippedFile() {
    return std::filesystem::path(AppPaths::StreamingAssetsPath()) / "ads" / "house_ads.json";
}

std::string HouseAdCatalogue::load(const std::filesystem::path& file) {
    auto content = FileIO::ReadAllText(file.string());
    if (!content) return "cannot read " + file.string();
    std::string error;
    DataValue doc = DataValue::parseJson(*content, error);
    if (!error.empty()) return file.string() + ": " + error;
    const DataValue* promos = doc.find("promotions");
    if (!promos || !promos->isArray() || promos->items().empty())
        return file.string() + ": \"promotions\" must list at least one promotion";
    // Cleared only after the document has passed its checks, so a failed load leaves the earlier
    // lists in use. Pointers handed out by forScene before this point are no longer valid.
    promotions.clear();
    placements.clear();
    for (const DataValue& p : promos->items()) {
        HousePromotion promo;
        promo.title = text(p, "title");
        promo.tagline = text(p, "tagline");
        if (std::string pic = text(p, "picture"); !pic.empty()) {
            // Only the last part of the path is used, so "../other/fox.png" is looked for as
            // "fox.png" beside the JSON file. A picture that fails to load is logged and the
            // promotion is kept without it.
            promo.picture = loadPicture(file.parent_path() / std::filesystem::path(pic).filename());
            if (promo.picture.empty()) Log::Error("House ads: picture " + pic + " not loaded");
        }
        // Takes the first three numbers and ignores more; alpha is always 1. A missing or shorter
        // list leaves the default colour.
        if (const DataValue* c = p.find("color"); c && c->isArray() && c->items().size() >= 3) {
            promo.color = Color{static_cast<float>(c->items()[0].asNumber()), static_cast<float>(c->items()[1].asNumber()),
                                static_cast<float>(c->items()[2].asNumber()), 1.0f};
        }
        promotions.push_back(std::move(promo));
    }
    if (const DataValue* list = doc.find("placements"); list && list->isArray()) {
        for (const DataValue& p : list->items()) {
            Placement pl;
            // Keys left out keep the defaults, so an entry without "sceneIndex" applies to scene
            // 0.
            if (const DataValue* v = p.find("sceneIndex")) pl.placement.sceneIndex = static_cast<int>(v->asInt());
            if (const DataValue* v = p.find("position")) pl.placement.position = static_cast<int>(v->asInt());
            if (const DataValue* v = p.find("promotion")) pl.promotion = static_cast<int>(v->asInt());
            placements.push_back(pl);
        }
    }
    // A missing, zero or negative value leaves rewardedSeconds as it was, including a value from
    // an earlier load.
    if (const DataValue* v = doc.find("rewardedSeconds"); v && v->isNumber() && v->asNumber() > 0)
        rewardedSeconds = static_cast<float>(v->asNumber());
    return {};
}

// The result points into promotions, so it must not be kept across another load. It is null only
// while no promotion is loaded.
const HousePromotion* HouseAdCatalogue::forScene(int sceneIndex) const {
    if (promotions.empty()) return nullptr;
    const int n = static_cast<int>(promotions.size());
    // The first placement for the scene wins over later duplicates. The double remainder brings
    // any number into range: with three promotions, 4 gives 1, and -1 gives -1, then 2.
    for (const Placement& p : placements)
        if (p.placement.sceneIndex == sceneIndex) return &promotions[static_cast<size_t>(((p.promotion % n) + n) % n)];
    // A scene without a placement uses its own index, so with three promotions scene 5 shows the
    // one at index 2.
    return &promotions[static_cast<size_t>(((sceneIndex % n) + n) % n)];
}

}  // namespace sj
