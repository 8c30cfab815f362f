/*
 * Shows a cross-promotion icon for an entry drawn at random from the ad layer's list, and can
 * rotate through further entries. OnGUI() draws the first entry and starts GetAddPackage(), which
 * shows a local picture or downloads and caches one. For the rotation, ManageswitchController()
 * picks the next package and temporaryload_icon() puts its picture on the first child. A slide
 * starts once both that picture and the switch timer are ready; rearrangethings() then makes the
 * next package the current one and begins the following round.
 */
#include "ads/MiniADdIcon_script.h"

#include <algorithm>

#include "ads/HalvernAds.h"
#include "platform/core/Engine.h"
#include "platform/core/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TimeState.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/net/AppPaths.h"
#include "platform/net/FileIO.h"
#include "platform/net/UrlOpener.h"
#include "platform/net/WebRequest.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sj {
namespace {

// A picture within the media library's limits, or null (the reason is logged).
std::shared_ptr<Texture2D> decode(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    auto texture = std::make_shared<Texture2D>("ads/icon/" + name);
    if (!texture->LoadImage(bytes)) return nullptr;
    return texture;
}

}  // namespace

void MiniADdIcon_script::Describe(ClassBuilder<MiniADdIcon_script>& c) {
    c.field("switchadicon", &MiniADdIcon_script::switchadicon)
        .field("quadmesh", &MiniADdIcon_script::quadmesh)
        .field("speed", &MiniADdIcon_script::speed)
        .field("lerpiconcheck", &MiniADdIcon_script::lerpiconcheck)
        .op("OnMiniaddicon", &MiniADdIcon_script::OnMiniaddicon)
        .op("OnCrossbtn", &MiniADdIcon_script::OnCrossbtn)
        .op("OnthisObject", &MiniADdIcon_script::OnthisObject);
}

// This platform has the package list of the ad layer (the apps not installed here).
const std::vector<std::string>& MiniADdIcon_script::list() const { return HalvernAds::arlist; }

std::string MiniADdIcon_script::drawEntry() const {
    const auto& l = list();
    if (l.empty()) return {};
    // Indexing with the result relies on Range leaving out its upper bound: three entries give 0,
    // 1 or 2. The empty list is handled above because it has no valid index.
    return l[static_cast<size_t>(Random::Range(0, static_cast<int>(l.size())))];
}

std::string MiniADdIcon_script::GetProductName(const std::string& getstringname) {
    return HalvernAds::GetProductName(getstringname);
}

std::string MiniADdIcon_script::cacheFile(const std::string& package) {
    // The name becomes part of a path. For a refused name the result is empty, and the callers
    // then neither read, download nor write anything.
    if (!HalvernAds::isSafePackageName(package)) return {};
    return AppPaths::PersistentDataPath() + "/" + package + ".png";
}

// Returns the first file that decodes. An unreadable or damaged one is logged and the next is
// tried, so a bad cache file does not hide a good shipped picture. Null tells the caller to
// download.
std::shared_ptr<Texture2D> MiniADdIcon_script::localPicture(const std::string& package) {
    const std::string cache = cacheFile(package);
    if (cache.empty()) return nullptr;
    // The cache first, then the pictures of the maker's games shipped with this one.
    for (const std::string& file : {cache, AppPaths::StreamingAssetsPath() + "/ads/icons/" + package + ".png"}) {
        if (!FileIO::Exists(file)) continue;
        auto bytes = FileIO::ReadAllBytes(file);
        if (auto picture = bytes ? decode(*bytes, package) : nullptr) return picture;
        Log::Error("Cross-promotion: the picture " + file + " is damaged");
    }
    return nullptr;
}

std::string MiniADdIcon_script::storeLink(const std::string& package) {
    return GameSettings::Get(GameSettings::kStoreDetailsPrefix) + package;
}

void MiniADdIcon_script::Start() {
    checktransition = false;
    recursivecalls = 0;
    const auto& children = transform().children();
    if (!children.empty()) {
        // The first child carries the next picture during a slide.
        child = &children.front()->gameObject();
        startMarker = transform().localPosition();
        float width = 0;
        if (auto* rect = GetComponent<RectTransform>()) width = rect->rect().width;
        // The slide ends at x = -width, not at the start minus the width. With start x 0 and width
        // 100 it runs from 0 to -100.
        endMarker = Vector3{-width, startMarker.y, startMarker.z};
    } else {
        // Without a child there is nowhere to put the next picture, so the rotation is switched
        // off.
        switchadicon = false;
    }
    checkurl = false;
    checkshowadd = true;
    url.clear();
    miniicon_url.clear();
    tempaddpackage.clear();
    switchtempaddpackage.clear();
    // Hidden until show() has a picture and enables the component again.
    if (auto* image = GetComponent<Image>()) image->SetEnabled(false);
    if (auto* sr = GetComponent<SpriteRenderer>()) sr->SetEnabled(false);
    // With none of the three components nothing could display a picture; OnGUI() then deactivates
    // the object instead of loading.
    if (!GetComponent<Image>() && !GetComponent<MeshFilter>() && !GetComponent<SpriteRenderer>()) checkshowadd = false;
    if (list().empty()) gameObject().SetActive(false);
}

void MiniADdIcon_script::OnEnable() {
    if (list().empty()) {
        gameObject().SetActive(false);
        return;
    }
    // No entry has been taken up yet, so OnGUI() will draw one by itself.
    if (!checkurl) return;
    // The next picture is already loaded, so the slide starts now instead of a new draw.
    if (isNicon) {
        switchicontransitionmanager();
        return;
    }
    if (auto* image = GetComponent<Image>()) image->SetEnabled(false);
    // Clearing both values sends OnGUI() back to its first step, and a fresh entry is drawn.
    checkurl = false;
    tempurl.clear();
}

// Starts preparing the next picture after 2 seconds and allows the first switch after 4, which
// gives the loading a head start.
void MiniADdIcon_script::startCarousel() {
    if (!switchadicon) return;
    StartCoroutine("CallManageRoutine", CallManageRoutine(2));
    StartCoroutine("CallswitchRoutine", CallswitchRoutine(4));
}

// The first icon takes two passes: one draws an entry into tempurl, the next turns it into the
// package, the store link and the load. Setting checkurl ends this, and later passes only move a
// running slide.
void MiniADdIcon_script::OnGUI() {
    if (!checkurl) {
        if (!tempurl.empty()) {
            url = tempurl;
            tempaddpackage = GetProductName(url);
            checkurl = true;
            miniicon_url = storeLink(tempaddpackage);
            if (checkshowadd) StartCoroutine("GetAddPackage", GetAddPackage());
            else gameObject().SetActive(false);
        } else {
            Log::Info("Count-" + std::to_string(list().size()));
            // Only a drawn entry starts the carousel's timers: an empty list would
            // otherwise start two more on every pass.
            if (!list().empty()) {
                tempurl = drawEntry();
                startCarousel();
            }
        }
    }
    if (checktransition) do_transition();
}

std::shared_ptr<Sprite> MiniADdIcon_script::makeSprite(const std::shared_ptr<Texture2D>& picture,
                                                       const std::string& package) {
    auto sprite = Sprite::Create(picture, Rect{0, 0, static_cast<float>(picture->width()),
                                               static_cast<float>(picture->height())},
                                 Vector2{0.5f, 0.5f}, 128);
    sprite->name = "ads/icon/" + package;
    // Image components refer to a sprite by name, so it has to be in the library to be found; a
    // SpriteRenderer is given the sprite itself.
    if (AssetLibrary* library = AssetLibrary::current()) {
        library->add(picture);
        library->add(sprite);
    }
    return sprite;
}

// Uses the first component present, in the order mesh, image, sprite renderer. Only the last two
// get a sprite; the mesh takes the texture through its material.
void MiniADdIcon_script::show(const std::shared_ptr<Texture2D>& picture) {
    if (auto* filter = GetComponent<MeshFilter>()) {
        filter->mesh = quadmesh;
        if (auto* renderer = GetComponent<MeshRenderer>()) {
            auto material = renderer->material();
            material->mainTexture = picture;
            material->shader = "Sprites/Default";
        }
    } else if (auto* image = GetComponent<Image>()) {
        image->SetEnabled(true);
        tempaddsprite = makeSprite(picture, tempaddpackage);
        image->sprite = tempaddsprite->name;
    } else if (auto* sr = GetComponent<SpriteRenderer>()) {
        sr->SetEnabled(true);
        tempaddsprite = makeSprite(picture, tempaddpackage);
        sr->sprite = tempaddsprite;
        sr->material()->shader = "Sprites/Default";
    }
}

Routine MiniADdIcon_script::GetAddPackage() {
    // Copied because tempaddpackage can change while the download is awaited, and the file must be
    // stored under the package it was requested for.
    const std::string package = tempaddpackage;
    const std::string cache = cacheFile(package);
    if (cache.empty()) {
        Log::Error("Cross-promotion: package name is not a safe file name; icon hidden");
        gameObject().SetActive(false);
        co_return;
    }
    if (auto picture = localPicture(package)) {
        show(picture);
        co_return;
    }
    auto request = WebRequest::Get(url);
    co_await request;
    if (!request->error().empty()) {
        Log::Info("this run");
        gameObject().SetActive(false);
        co_return;
    }
    auto picture = decode(request->bytes(), package);
    if (!picture) co_return;  // not a picture: the icon stays as it was
    // Written only after decoding succeeded, so a reply that is not a picture does not reach the
    // cache.
    FileIO::WriteAllBytes(cache, request->bytes());
    show(picture);
}

// Draws until the package differs from the one shown. A list with a single package could not
// satisfy that, so after kMaxDraws draws the same package is accepted. While a prepared picture is
// waiting (isNicon) nothing is drawn, so it is not replaced before its slide.
void MiniADdIcon_script::ManageswitchController() {
    while (!isNicon && switchadicon) {
        switchurl = drawEntry();
        ++recursivecalls;
        const std::string name = GetProductName(switchurl);
        if (name != tempaddpackage || recursivecalls >= kMaxDraws) {
            recursivecalls = 0;
            switchtempaddpackage = name;
            StartCoroutine("temporaryload_icon", temporaryload_icon());
            return;
        }
    }
}

// Prepares the next picture from a local file or the network, without touching the icon on show.
// If none can be had, it schedules a new draw, which may pick another package.
Routine MiniADdIcon_script::temporaryload_icon() {
    const std::string package = switchtempaddpackage;
    const std::string cache = cacheFile(package);
    std::shared_ptr<Texture2D> picture = cache.empty() ? nullptr : localPicture(package);
    if (!picture && !cache.empty()) {
        auto request = WebRequest::Get(switchurl);
        co_await request;
        if (request->error().empty()) {
            picture = decode(request->bytes(), package);
            if (picture) FileIO::WriteAllBytes(cache, request->bytes());
        }
    }
    if (!picture) {
        // Another draw, after a pause: a server that keeps failing is not asked every frame.
        StartCoroutine("CallManageRoutine", CallManageRoutine(kRetrySeconds));
        co_return;
    }
    if (GetComponent<Image>()) {
        switchtempaddsprite = makeSprite(picture, package);
        if (child)
            if (auto* next = child->GetComponent<Image>()) next->sprite = switchtempaddsprite->name;
    }
    // The picture is ready. If the switch timer has already run out, it left isTransicon set and
    // the slide starts here; otherwise the timer starts it later.
    isNicon = true;
    if (isTransicon) switchicontransitionmanager();
}

Routine MiniADdIcon_script::CallManageRoutine(float sec) {
    // Waits in real time, so the rotation goes on while a full-screen ad holds the time scale at
    // 0.
    co_await WaitForSecondsRealtime{sec};
    ManageswitchController();
}

Routine MiniADdIcon_script::CallswitchRoutine(float sec) {
    co_await WaitForSecondsRealtime{sec};
    switchicontransitionmanager();
}

// Meeting point of the loader and the switch timer; whichever comes second starts the slide. With
// the timer due at 4 seconds, a picture ready at 3 waits for it, while one ready at 6 finds
// isTransicon set and starts at once.
void MiniADdIcon_script::switchicontransitionmanager() {
    if (!switchadicon) return;
    if (isNicon) {
        checktransition = true;
        startTime = Time::unscaledTime();
        isTransicon = false;
        journeyLength = Vector3::Distance(startMarker, endMarker);
    } else {
        isTransicon = true;
    }
}

void MiniADdIcon_script::do_transition() {
    // The fraction of the way covered. With length 400 and speed 200 it is 0.5 after one second
    // and 1 after two. A zero length gives 2, which avoids the division and finishes the slide
    // immediately.
    const float f = journeyLength > 0 ? (Time::unscaledTime() - startTime) * speed / journeyLength : 2.0f;
    transform().setLocalPosition(Vector3::Lerp(startMarker, endMarker, std::clamp(f, 0.0f, 1.0f)));
    if (f <= 1) return;
    checktransition = false;
    // The object jumps back to its start and takes over the child's sprite in the same call, so
    // the new picture stands where the old one was.
    transform().setLocalPosition(startMarker);
    if (auto* image = GetComponent<Image>())
        if (child)
            if (auto* next = child->GetComponent<Image>()) image->sprite = next->sprite;
    rearrangethings();
}

void MiniADdIcon_script::rearrangethings() {
    // From here a press opens the page of the package now shown, because the store link is rebuilt
    // from it.
    tempaddpackage = switchtempaddpackage;
    miniicon_url = storeLink(tempaddpackage);
    // Must be cleared before ManageswitchController() below, whose loop does nothing while a
    // picture counts as ready.
    isNicon = false;
    const int n = static_cast<int>(std::count_if(list().begin(), list().end(), [&](const std::string& e) {
        return e.find(switchtempaddpackage) != std::string::npos;
    }));
    // The next switch is allowed after 2 seconds for each list entry that contains this package
    // name, so one listed three times stays for at least 6 seconds.
    StartCoroutine("CallswitchRoutine", CallswitchRoutine(2.0f * static_cast<float>(n)));
    ManageswitchController();
}

void MiniADdIcon_script::OnMiniaddicon() { UrlOpener::Open(miniicon_url); }

void MiniADdIcon_script::OnCrossbtn() {
    // A call while the icon is hidden is ignored, so it cannot queue a second return.
    if (!gameObject().activeInHierarchy()) return;
    gameObject().SetActive(false);
    // Brings the icon back after 11 seconds; OnEnable() then decides between a waiting slide and a
    // new draw.
    Invoke("OnthisObject", 11);
}

void MiniADdIcon_script::OnthisObject() { gameObject().SetActive(true); }

}  // namespace sj
