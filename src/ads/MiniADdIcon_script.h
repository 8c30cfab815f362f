#pragma once
// The cross-promotion icon of the menus: shows the picture of one app from the ad
// layer's package list, opens its store page on a tap, hides for 11 s when closed and,
// with the carousel on, slides to the next app's picture every few seconds (counted in
// real time, so a paused menu still turns).
//
// Pictures are kept in the data folder as "<package>.png" (the downloaded bytes as they
// came); the maker's games that ship with this one have their pictures in
// content/ads/icons, so the icon also turns without a network. A package name only becomes a file name when it is a safe one; pictures are
// decoded within the media library's limits before use, and a bad picture is neither
// shown nor kept.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Vector3.h"
#include "platform/media/Mesh.h"
#include "platform/media/Sprite.h"

namespace sj {

class Image;

class MiniADdIcon_script : public Component {
public:
    static void Describe(ClassBuilder<MiniADdIcon_script>& c);

    bool switchadicon = false;
    std::string url;
    std::string miniicon_url;
    std::string tempaddpackage;
    std::shared_ptr<Mesh> quadmesh;
    std::string switchtempaddpackage;
    std::string switchurl;
    std::shared_ptr<Sprite> tempaddsprite;
    std::shared_ptr<Sprite> switchtempaddsprite;
    bool checkurl = false;
    std::string tempurl;
    bool checkshowadd = false;
    bool isNicon = false;
    bool isTransicon = false;
    Ref<GameObject> child;
    float journeyLength = 0;
    float speed = 200;
    float startTime = 0;
    Vector3 startMarker;
    Vector3 endMarker;
    bool checktransition = false;
    bool lerpiconcheck = true;
    int recursivecalls = 0;

    void Start() override;
    void OnEnable() override;
    void OnGUI() override;

    void OnMiniaddicon();
    void OnCrossbtn();
    void OnthisObject();
    static std::string GetProductName(const std::string& getstringname);

    void ManageswitchController();
    void switchicontransitionmanager();

    // The cache file of a package ("" when the name is not a safe file name).
    static std::string cacheFile(const std::string& package);
    static std::string storeLink(const std::string& package);
    // The cached picture of a package, else the one shipped with the game (null if none
    // or damaged).
    static std::shared_ptr<Texture2D> localPicture(const std::string& package);
    // A failed next picture is drawn again after this many real seconds.
    static constexpr float kRetrySeconds = 2;
    static constexpr int kMaxDraws = 13;

private:
    Routine GetAddPackage();
    Routine temporaryload_icon();
    Routine CallManageRoutine(float sec);
    Routine CallswitchRoutine(float sec);
    void do_transition();
    void rearrangethings();
    void show(const std::shared_ptr<Texture2D>& picture);
    std::shared_ptr<Sprite> makeSprite(const std::shared_ptr<Texture2D>& picture, const std::string& package);
    const std::vector<std::string>& list() const;
    std::string drawEntry() const;
    void startCarousel();
};

}  // namespace sj
