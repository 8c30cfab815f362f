/*
 * Runs the promotion icon against a loopback server that plays the picture host.
 * HalvernAds::arlist supplies the addresses; the package name is taken from the file name in each,
 * so /i/com.a.png becomes com.a, which then names the sprite, the cached file and the store page.
 * Engine time advances 0.02 s a frame while real time passes much faster, so waits for downloads
 * end on a condition and slide checks use engine seconds. Server hit counts tell a cached picture
 * from a downloaded one.
 */
#include <gtest/gtest.h>

#include <thread>

#include "AdsTestKit.h"
#include "ads/AdsClasses.h"
#include "ads/MiniADdIcon_script.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/net/LoopbackServer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sj::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// An unreadable picture gives an empty string, which the server would then serve as an empty body.
std::string pictureBytes(const char* package) {
    auto bytes = FileIO::ReadAllBytes(std::string(SJ_SOURCE_DIR) + "/content/ads/icons/" + package + ".png");
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class CrossPromotionIcon : public ::testing::Test {
protected:
    void SetUp() override {
        registerAdsClasses();  // the close button's delayed call is made by name
        // A fixed seed makes the random draws repeat from run to run; the tests still compare with
        // whatever package was drawn first.
        Random::InitState(7);
        GameSettings::Set(GameSettings::kStoreDetailsPrefix, "https://store.example/details?id=");
        server.serve("/i/com.a.png", pictureBytes("com.snapjaw.bayrush"));
        server.serve("/i/com.b.png", pictureBytes("com.snapjaw.cityjaws"));
        server.serve("/i/com.text.png", "<html>this is not a picture</html>");
    }
    // The object is switched on last, so the icon starts with its mode, its Image and its child
    // already in place. The child is what the carousel needs for the next picture.
    MiniADdIcon_script* makeIcon(bool carousel, bool withChild = true) {
        GameObject* obj = engine.createObject("Icon");
        obj->SetActive(false);
        obj->AddComponent<RectTransform>()->sizeDelta = {150, 150};
        obj->AddComponent<Image>();
        auto* icon = obj->AddComponent<MiniADdIcon_script>();
        icon->switchadicon = carousel;
        if (withChild) {
            GameObject* next = engine.createObject("Next", &obj->transform());
            next->AddComponent<RectTransform>();
            next->AddComponent<Image>();
        }
        obj->SetActive(true);
        return icon;
    }
    // Frames of 1/50 s with a short real pause, so downloads from the test's server land.
    void frames(double seconds, const std::function<bool()>& until = nullptr) {
        // Three engine seconds are 150 frames, and so at least 150 ms of real time. Running out of
        // time is not reported, so callers check the condition again afterwards.
        for (double t = 0; t < seconds - 1e-9; t += 0.02) {
            engine.frame(0.02);
            std::this_thread::sleep_for(1ms);
            if (until && until()) return;
        }
    }
    std::string url(const char* p) { return server.url(p); }
    Image* image(MiniADdIcon_script* icon) { return icon->GetComponent<Image>(); }

    AdsFolders folders;
    LoopbackServer server;
    Engine engine;
};

TEST_F(CrossPromotionIcon, ShowsADownloadedPictureAndKeepsItInTheCache) {
    HalvernAds::arlist = {url("/i/com.a.png")};
    auto* icon = makeIcon(false);
    frames(3, [&] { return image(icon)->enabled(); });
    ASSERT_TRUE(image(icon)->enabled());
    EXPECT_EQ(icon->tempaddpackage, "com.a");
    EXPECT_EQ(image(icon)->sprite, "ads/icon/com.a");
    EXPECT_EQ(icon->miniicon_url, "https://store.example/details?id=com.a");
    EXPECT_TRUE(fs::exists(folders.data() / "com.a.png"));
    EXPECT_EQ(server.hits("/i/com.a.png"), 1);

    // Another showing of the same package reads the cache and downloads nothing.
    engine.destroy(&icon->gameObject());
    auto* again = makeIcon(false);
    frames(1, [&] { return image(again)->enabled(); });
    EXPECT_TRUE(image(again)->enabled());
    EXPECT_EQ(server.hits("/i/com.a.png"), 1);
}

// A downloaded file that is no picture leaves the object active with its Image off and logs no
// "this run" line, while a failed or refused download hides the object and logs one. One flag
// therefore decides both checks.
TEST_F(CrossPromotionIcon, BadPicturesAndFailedDownloadsLeaveNoTrace) {
    struct Case {
        const char* what;
        std::string entry;
        bool iconStaysShown;
    } cases[] = {
        {"not a picture", url("/i/com.text.png"), true},
        {"download fails", url("/i/com.missing.png"), false},
        {"refused address", "file:///etc/com.passwd.png", false},
    };
    for (const Case& c : cases) {
        folders.infos.clear();
        HalvernAds::arlist = {c.entry};
        auto* icon = makeIcon(false);
        frames(1.5);
        EXPECT_FALSE(image(icon)->enabled()) << c.what;
        EXPECT_EQ(icon->gameObject().activeSelf(), c.iconStaysShown) << c.what;
        EXPECT_EQ(folders.logged("this run", false), !c.iconStaysShown) << c.what;
        engine.destroy(&icon->gameObject());
        // Steps the engine once after the destroy, before the next case makes its icon.
        engine.frame(0.02);
    }
    EXPECT_TRUE(fs::is_empty(folders.data()));  // nothing was cached
}

// The checks fall at about 1, 2.5, 4.2, 4.5 and 5.1 s. A slide starting at 4 s takes 150 / 200 =
// 0.75 s, so the third and fourth land inside it and the last one after its end.
TEST_F(CrossPromotionIcon, TheCarouselSlidesToTheNextPackageInRealTime) {
    HalvernAds::arlist = {url("/i/com.a.png"), url("/i/com.b.png")};
    auto* icon = makeIcon(true);
    const Vector3 start = icon->transform().localPosition();
    frames(1);
    const std::string first = icon->tempaddpackage;
    ASSERT_FALSE(first.empty());
    frames(1.5);  // the next picture is chosen 2 s after the first draw
    EXPECT_NE(icon->switchtempaddpackage, first);
    EXPECT_TRUE(icon->isNicon);
    EXPECT_FALSE(icon->checktransition);
    // The slide begins at 4 s, also while the game is paused.
    Time::setTimeScale(0);
    frames(1.7);
    EXPECT_TRUE(icon->checktransition);
    frames(0.3);  // 150 units at 200 per second
    EXPECT_LT(icon->transform().localPosition().x, start.x);
    frames(0.6);
    EXPECT_FALSE(icon->checktransition);
    // Exact equality is meant: the icon is put back at its starting place, so no drift builds up
    // over many slides.
    EXPECT_EQ(icon->transform().localPosition().x, start.x);
    EXPECT_NE(icon->tempaddpackage, first);
    EXPECT_EQ(image(icon)->sprite, "ads/icon/" + icon->tempaddpackage);
    EXPECT_EQ(icon->miniicon_url, "https://store.example/details?id=" + icon->tempaddpackage);
    // The time scale is shared by the whole process and would stop scaled time in later tests.
    Time::setTimeScale(1);
}

// After a slide the next one waits 2 s for every list entry naming the package shown.
TEST_F(CrossPromotionIcon, APackageListedTwiceWaitsFourSecondsBetweenSlides) {
    struct Case {
        std::vector<std::string> list;
        double gap;
    } cases[] = {
        {{url("/i/com.a.png"), url("/i/com.b.png")}, 2.0},
        {{url("/i/com.a.png"), url("/i/com.b.png"), url("/i/com.b.png"), url("/i/com.a.png")}, 4.0},
    };
    for (const Case& c : cases) {
        HalvernAds::arlist = c.list;
        auto* icon = makeIcon(true);
        // The first slide comes at about 4 s, so six seconds leaves room for the download. The gap
        // is measured from that slide's end.
        frames(6, [&] { return icon->checktransition; });
        ASSERT_TRUE(icon->checktransition);
        frames(2, [&] { return !icon->checktransition; });  // the first slide ends
        ASSERT_FALSE(icon->checktransition);
        // The two waits straddle the expected moment: for a gap of 4 s, still at 3.9 s and sliding
        // by 4.1 s.
        frames(c.gap - 0.1);
        EXPECT_FALSE(icon->checktransition) << c.gap;
        frames(0.2);
        EXPECT_TRUE(icon->checktransition) << c.gap;
        engine.destroy(&icon->gameObject());
        engine.frame(0.02);
    }
}

// With one entry, each draw returns the package already shown, so the redraw limit is what ends
// the search; 2.6 s lies past the 2 s mark at which the next picture is chosen.
TEST_F(CrossPromotionIcon, AOneEntryListDrawsThirteenTimesThenShowsItAgain) {
    HalvernAds::arlist = {url("/i/com.a.png")};
    auto* icon = makeIcon(true);
    frames(2.6);
    EXPECT_EQ(icon->switchtempaddpackage, "com.a");
    EXPECT_EQ(icon->recursivecalls, 0);  // the 13th draw was taken and the count reset
    EXPECT_TRUE(icon->isNicon);
    EXPECT_EQ(server.hits("/i/com.a.png"), 1);  // the next picture came from the cache
}

TEST_F(CrossPromotionIcon, CloseHidesTheIconForElevenSecondsAndWithoutAChildItNeverSlides) {
    HalvernAds::arlist = {url("/i/com.a.png"), url("/i/com.b.png")};
    auto* icon = makeIcon(true, false);
    frames(1);
    // makeIcon asked for the carousel, but the icon turned it off itself on finding no child.
    EXPECT_FALSE(icon->switchadicon);
    icon->OnCrossbtn();
    EXPECT_FALSE(icon->gameObject().activeSelf());
    // Checked at 10.9 s and 11.1 s, on either side of the eleven-second return.
    frames(10.9);
    EXPECT_FALSE(icon->gameObject().activeSelf());
    frames(0.2);
    EXPECT_TRUE(icon->gameObject().activeSelf());
    frames(6, [&] { return image(icon)->enabled(); });
    EXPECT_TRUE(image(icon)->enabled());
    EXPECT_FALSE(icon->checktransition);

    // An empty list hides the icon at once.
    HalvernAds::arlist.clear();
    auto* none = makeIcon(true);
    frames(0.1);
    EXPECT_FALSE(none->gameObject().activeSelf());
    // A name that would climb out of the data folder gets an empty path instead of a cache file.
    EXPECT_EQ(MiniADdIcon_script::cacheFile("../evil"), "");
}

}  // namespace
}  // namespace sj::test
