/*
 * Keeps shared assets in maps keyed by type and then by name, and fills them from JSON manifests.
 * loadManifest hands the file's text to loadManifestText, which runs loadSection once per section
 * in a fixed order. There an Entry checks the keys, converts the values and holds the first error;
 * an entry without error goes in through add, where later sections can find it. Asset fields reach
 * the same maps through detail::findAsset, which asks the current library, a global pointer moved
 * by the constructor and destructor.
 */
#include "platform/media/AssetLibrary.h"

#include <fstream>
#include <sstream>

#include "platform/core/DataValue.h"
#include "platform/core/RegularFile.h"
#include "platform/media/AudioClip.h"
#include "platform/media/Material.h"
#include "platform/media/Mesh.h"
#include "platform/media/Sprite.h"
#include "platform/media/Texture2D.h"

namespace sj {
namespace {

// Null while no library exists. Each library stores the pointer it replaced in previous_, so
// nested libraries form a stack.
AssetLibrary* g_current = nullptr;

// Manifest entries hold no object references.
class EntryContext : public ReadContext {
public:
    void deferObjectReference(const std::string&, std::function<std::string(GameObject*)>) override {}
};

// Reads the keys of one manifest entry, refusing unknown ones.
class Entry {
public:
    Entry(const DataValue& v, std::string& error) : v_(v), error_(error) {}

    // Call this before get or read, because it also establishes that the entry is a record.
    // Refusing unknown keys turns a misspelt optional key into an error instead of a silently used
    // default.
    bool allow(std::initializer_list<const char*> keys) {
        if (!v_.isObject()) return fail("an entry must be a record");
        for (const auto& [key, value] : v_.members()) {
            bool known = false;
            for (const char* k : keys) known = known || key == k;
            if (!known) return fail("unknown key '" + key + "'");
        }
        return true;
    }
    const DataValue* get(const char* key) const { return v_.find(key); }

    // An absent key succeeds and leaves `out` untouched, so whatever the caller put there is the
    // default. A texture entry with only a color therefore becomes 1 by 1.
    template <class V>
    bool read(const char* key, V& out) {
        const DataValue* value = v_.find(key);
        if (!value) return true;
        EntryContext ctx;
        if (FieldCodec<V>::read(*value, out, ctx)) return true;
        return fail(std::string("'") + key + "': " + ctx.error);
    }
    // Keeps the first message and drops later ones. The constant false lets callers return it
    // directly and ends their && chains.
    bool fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

private:
    const DataValue& v_;
    // Bound to the caller's string; loadSection tests that string afterwards to see whether the
    // entry failed.
    std::string& error_;
};


}  // namespace

namespace detail {
// A missing library and a missing name give different texts, which the asset field codec passes on
// as its read error. On success `error` is left as it was.
std::shared_ptr<Asset> findAsset(std::type_index type, const char* kindName, const std::string& name,
                                 std::string& error) {
    AssetLibrary* lib = AssetLibrary::current();
    if (!lib) {
        error = std::string("no asset library is loaded to find the ") + kindName + " '" + name + "'";
        return nullptr;
    }
    std::shared_ptr<Asset> found = lib->findByType(type, name);
    if (!found) error = std::string("no ") + kindName + " named '" + name + "'";
    return found;
}
}  // namespace detail

AssetLibrary::AssetLibrary() : previous_(g_current) { g_current = this; }

AssetLibrary::~AssetLibrary() {
    // Only the current library hands the role back; destroying another one leaves the current one
    // in place.
    if (g_current == this) g_current = previous_;
}

AssetLibrary* AssetLibrary::current() { return g_current; }

void AssetLibrary::insert(std::type_index type, const std::string& name, std::shared_ptr<Asset> asset) {
    // Replacing an asset changes what later lookups return; fields that already hold the old one
    // keep it.
    byType_[type][name] = std::move(asset);
}

void AssetLibrary::erase(std::type_index type, std::string_view name) {
    auto it = byType_.find(type);
    if (it == byType_.end()) return;
    auto a = it->second.find(std::string(name));
    if (a != it->second.end()) it->second.erase(a);
}

// The type must equal the one used in add, which is the pointer's static type. An asset added
// through a base class pointer is not found under its derived class.
std::shared_ptr<Asset> AssetLibrary::findByType(std::type_index type, std::string_view name) const {
    auto t = byType_.find(type);
    if (t == byType_.end()) return nullptr;
    auto a = t->second.find(name);
    return a == t->second.end() ? nullptr : a->second;
}

size_t AssetLibrary::size() const {
    size_t n = 0;
    // A type whose last asset was erased keeps an empty map, which adds 0 here.
    for (const auto& [type, assets] : byType_) n += assets.size();
    return n;
}

std::vector<std::string> AssetLibrary::loadManifest(const std::filesystem::path& file) {
    std::string text, error;
    if (!RegularFile::read(file, RegularFile::kContentLimit, text, error)) return {error};
    // The file's path becomes the prefix of each error, and its folder the base for "file"
    // entries.
    return loadManifestText(text, file.string(), file.parent_path());
}

// Malformed JSON or a top level that is not a record ends the load with a single error. Past that
// point errors are collected and loading goes on, so an unknown section does not stop the known
// ones.
std::vector<std::string> AssetLibrary::loadManifestText(const std::string& text,
                                                        const std::string& label,
                                                        const std::filesystem::path& baseDir) {
    std::string jsonError;
    DataValue doc = DataValue::parseJson(text, jsonError);
    if (!jsonError.empty()) return {label + ": malformed JSON: " + jsonError};
    if (!doc.isObject()) return {label + ": the manifest must be a record"};
    std::vector<std::string> errors;
    // Both the accepted names and the load order, whatever order the manifest uses. A new section
    // needs a name here and a branch in loadSection, otherwise its entries would be passed over
    // without an error.
    static constexpr const char* kSections[] = {"textures", "audioClips", "meshes", "materials",
                                                "sprites"};
    for (const auto& [key, value] : doc.members()) {
        bool known = false;
        for (const char* s : kSections) known = known || key == s;
        if (!known) errors.push_back(label + ": unknown section '" + key + "'");
    }
    // Pictures first: materials and sprites point at them.
    for (const char* s : kSections) loadSection(doc, s, label, baseDir, errors);
    return errors;
}

void AssetLibrary::loadSection(const DataValue& doc, const char* key, const std::string& label,
                               const std::filesystem::path& baseDir, std::vector<std::string>& errors) {
    const DataValue* section = doc.find(key);
    if (!section) return;
    if (!section->isObject()) {
        errors.push_back(label + ": \"" + key + "\" must be a record of assets by name");
        return;
    }
    const std::string kind = key;
    for (const auto& [name, value] : section->members()) {
        // Fresh for each entry, so one bad asset is reported and the rest still load.
        std::string error;
        Entry e(value, error);
        if (kind == "textures") {
            // The empty branch is deliberate: allow has already recorded the error, and nothing
            // more may be read from the entry.
            if (!e.allow({"file", "width", "height", "color", "recipe"})) {
            } else if (const DataValue* file = e.get("file")) {
                auto tex = std::make_shared<Texture2D>(name);
                // A picture past the decoder's input limit is refused before it is read.
                const std::size_t limit = ImageLimits{}.maxInputBytes;
                std::string bytes;
                // Stays 0 when 'file' is not a text, so asString is called on texts alone and the
                // type error below is reported first.
                const int readError =
                    file->isString() ? RegularFile::read(baseDir / file->asString(), limit, bytes) : 0;
                if (!file->isString()) {
                    e.fail("'file' must be a text");
                } else if (readError != 0) {
                    e.fail("cannot read '" + file->asString() + "': " +
                           RegularFile::reason(readError, limit, "it "));
                } else if (!tex->LoadImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                     bytes.size()))) {
                    e.fail("'" + file->asString() + "' is not a usable PNG or JPEG picture");
                } else {
                    add(tex);
                }
            } else {
                int w = 1, h = 1;
                Color c = Color::white();
                std::string recipe;
                if (e.read("width", w) && e.read("height", h) && e.read("color", c) &&
                    e.read("recipe", recipe)) {
                    // Checked before the texture is created, which bounds it to 4096 * 4096 =
                    // 16,777,216 pixels.
                    if (w < 1 || h < 1 || w > 4096 || h > 4096) {
                        e.fail("width and height must lie in 1..4096");
                    } else {
                        auto tex = std::make_shared<Texture2D>(w, h, name);
                        // Every pixel gets the one color, white by default. The recipe is only
                        // stored here, not run.
                        for (int y = 0; y < h; ++y)
                            for (int x = 0; x < w; ++x) tex->SetPixel(x, y, c);
                        tex->recipe = recipe;
                        add(tex);
                    }
                }
            }
        } else if (kind == "audioClips") {
            auto clip = std::make_shared<AudioClip>(name);
            if (e.allow({"length", "recipe", "frequency", "channels"}) && e.read("length", clip->length) &&
                e.read("recipe", clip->recipe) && e.read("frequency", clip->frequency) &&
                e.read("channels", clip->channels)) {
                // The key itself is tested because an omitted length would otherwise look like a
                // valid 0.
                if (!e.get("length") || clip->length < 0)
                    e.fail("needs a \"length\" of zero or more seconds");
                else if (clip->frequency < 1 || clip->channels < 1)
                    e.fail("frequency and channels must be positive");
                else
                    add(clip);
            }
        } else if (kind == "meshes") {
            auto mesh = std::make_shared<Mesh>(name);
            if (e.allow({"recipe"}) && e.read("recipe", mesh->recipe)) add(mesh);
        } else if (kind == "materials") {
            auto mat = std::make_shared<Material>(name);
            std::string texture;
            if (e.allow({"shader", "color", "mainTexture"}) && e.read("shader", mat->shader) &&
                e.read("color", mat->color) && e.read("mainTexture", texture)) {
                // Searches this library, not the current one, so the texture may come from this
                // manifest or from an earlier add. A material without mainTexture is accepted with
                // a null texture.
                mat->mainTexture = texture.empty() ? nullptr : find<Texture2D>(texture);
                if (!texture.empty() && !mat->mainTexture)
                    e.fail("no texture named '" + texture + "'");
                else
                    add(mat);
            }
        } else if (kind == "sprites") {
            std::string texture;
            // The -1 values mean "not given" and are replaced by the texture's size below: without
            // a rect, a 128 by 64 texture gives 0, 0, 128, 64.
            float r[4] = {0, 0, -1, -1};
            auto sprite = std::make_shared<Sprite>(name);
            if (e.allow({"texture", "rect", "pivot", "pixelsPerUnit"}) && e.read("texture", texture) &&
                e.read("pivot", sprite->pivot) && e.read("pixelsPerUnit", sprite->pixelsPerUnit)) {
                EntryContext ctx;
                sprite->texture = find<Texture2D>(texture);
                // A sprite, unlike a material, must have a texture; stopping here also protects
                // the width and height calls below.
                if (!sprite->texture) {
                    e.fail(texture.empty() ? "needs a \"texture\"" : "no texture named '" + texture + "'");
                } else if (e.get("rect") && !detail::readFloats(*e.get("rect"), r, 4, 4, ctx)) {
                    e.fail("'rect': " + ctx.error);
                } else {
                    if (r[2] < 0) r[2] = static_cast<float>(sprite->texture->width());
                    if (r[3] < 0) r[3] = static_cast<float>(sprite->texture->height());
                    sprite->rect = {r[0], r[1], r[2], r[3]};
                    // Zero or a negative value falls back to 100 rather than failing the entry.
                    if (sprite->pixelsPerUnit <= 0) sprite->pixelsPerUnit = 100;
                    add(sprite);
                }
            }
        }
        if (!error.empty()) errors.push_back(label + ": " + name + ": " + error);
    }
}

}  // namespace sj
