/*
 * Tests how Draviklocal fetches the ad settings, first from the shipped document and then from up
 * to two remote ones, and how HalvernAds takes a document in. The AdsConfiguration tests serve the
 * remote documents from a LoopbackServer and run the loader frame by frame, while the AdsDocuments
 * tests hand text straight to setDataObj. The settings and the stage in xmltype are static and
 * outlive a loader, so tests that go through several cases put them back before each one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AdsTestKit.h"
#include "ads/AdIDs.h"
#include "ads/Draviklocal.h"
#include "platform/core/Engine.h"
#include "platform/net/LoopbackServer.h"
#include "saved_state/SavedKeyNames.h"

namespace sj::test {
namespace {

using namespace std::chrono_literals;

// The shipped document: a single package and the name "local", by which the tests recognise
// settings that came from it.
const std::string kLocal =
    R"(<Ads><IDs NativePopupCount="1" Package1="https://cdn.example/icons/com.local.one.png" DN="local" UR="" AUR=""/></Ads>)";

class AdsConfiguration : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::SetString(keys::GameId, "snapjaw/");
        folders.shipLocalDocument("snapjaw/", kLocal);
        // A package on this list counts as present on the device and is left out of the ad list.
        InstalledApps::SetList({"com.installed"});
    }
    // Frames of 1/50 s of game time, each with a short real pause so the worker's
    // answers arrive, until `done` or `seconds` of game time.
    Draviklocal* startLoader() {
        GameObject* obj = engine.createObject("Ads");
        return obj->AddComponent<Draviklocal>();
    }
    // The limit counts game time: 5 s are 250 frames, with at least 1.25 s of real pauses between
    // them. Reaching the limit is not reported, so callers check the state afterwards.
    void runUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += 0.02) {
            engine.frame(0.02);
            std::this_thread::sleep_for(5ms);
        }
    }
    // The condition is never met, so the full time is played.
    void runFor(double seconds) { runUntil([] { return false; }, seconds); }

    // The engine is declared last and destroyed first, so its loaders go while the server is still
    // there.
    AdsFolders folders;
    LoopbackServer server;
    Engine engine;
};

TEST_F(AdsConfiguration, ReadsTheShippedDocumentThenBothRemoteOnesInTurn) {
    // Remote documents are accepted only in enciphered form, so the server hands them out that
    // way.
    server.serve("/aur", AdsFolders::encipher(
                             R"(<Ads><IDs NativePopupCount="3" Package1="https://cdn.example/i/com.a.png")"
                             R"( Package3="https://cdn.example/i/com.installed.png" DN="x" UR="y" AUR="z"/></Ads>)"));
    server.serve("/ur", AdsFolders::encipher(
                            R"(<Ads><IDs NativePopupCount="2" Package1="https://cdn.example/i/com.b.png")"
                            R"( Package2="https://cdn.example/i/com.c.png" DN="remote" UR="u2" AUR="a2"/></Ads>)"));
    GameSettings::Set(GameSettings::kAdsDocumentAddress, server.url("/aur"));
    GameSettings::Set(GameSettings::kAdsUpdateAddress, server.url("/ur"));

    startLoader()->scenetime = 4;  // a short request window keeps the test quick
    engine.frame(0.02);
    // The shipped document alone: its list, and the stage moved on to AUR.
    EXPECT_EQ(HalvernAds::DN, "local");
    // AUR now holds the address from the settings, where the first remote document is fetched.
    EXPECT_EQ(HalvernAds::AUR, server.url("/aur"));

    // The stage is 2 after the shipped document and becomes 1 when the first remote one has been
    // taken.
    runUntil([] { return Draviklocal::xmltype == 1; }, 5);
    ASSERT_EQ(Draviklocal::xmltype, 1);
    // Entry 2 is missing and entry 3 is installed on this device: only entry 1 is left.
    EXPECT_EQ(HalvernAds::arlist, std::vector<std::string>{"https://cdn.example/i/com.a.png"});
    EXPECT_EQ(AdIDs::NativePopupCount, 3);
    EXPECT_EQ(HalvernAds::DN, "local");  // a stage-2 document keeps the addresses

    // The name changes only with the second remote document, which, unlike the first, replaces the
    // addresses too.
    runUntil([] { return HalvernAds::DN == "remote"; }, 5);
    EXPECT_EQ(HalvernAds::arlist,
              (std::vector<std::string>{"https://cdn.example/i/com.b.png", "https://cdn.example/i/com.c.png"}));
    EXPECT_EQ(HalvernAds::UR, "u2");
    // Five more seconds would let a repeated request show up in the hit counts.
    runFor(5);
    EXPECT_EQ(server.hits("/aur"), 1);
    EXPECT_EQ(server.hits("/ur"), 1);
}

TEST_F(AdsConfiguration, AFailedFirstRequestKeepsTheShippedListAndClosesTheWindow) {
    server.serve("/site-info", "<html>site-info: no such file</html>");
    server.serve("/missing", "", 404);
    // Accepts the request but sends no answer, so the loader has to give up by itself. It waits in
    // steps of 20 ms, at most about 5 s in all, to notice soon that the server is stopping, and
    // returns early when the client closes the connection.
    server.on("/slow", [](int fd, const std::atomic<bool>& stopping) {
        char b[64];
        for (int i = 0; i < 250 && !stopping; ++i) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0 && ::recv(fd, b, sizeof b, 0) <= 0) return;
        }
    });
    server.serve("/garbage", "\x01\x02 not a document at all");
    // Well-formed, yet refused because it is not enciphered; its package must not reach the list.
    server.serve("/plain-xml", R"(<Ads><IDs NativePopupCount="1" Package1="https://x/i/com.evil.png"/></Ads>)");
    // A good document, so zero hits at the end mean that the loader chose not to ask for it.
    server.serve("/ur", AdsFolders::encipher(kLocal));
    // The first three count as failed requests. The site-info page does arrive, but its text marks
    // a missing file, so it belongs with them.
    struct Case {
        const char* path;
        int loadCounter;  // 1: failed request; 2: received but not taken
        const char* logPart;
    } cases[] = {
        {"/site-info", 1, "No Ad File Found"},
        {"/missing", 1, "answered 404"},
        {"/slow", 1, "timed out"},
        {"/garbage", 2, "not an enciphered document"},
        {"/plain-xml", 2, "not an enciphered document"},
    };
    for (const Case& c : cases) {
        // The wait below ends when the load counter leaves 0, so each case relies on this reset.
        HalvernAds::Reset();
        folders.errors.clear();
        GameSettings::Set(GameSettings::kAdsDocumentAddress, server.url(c.path));
        GameSettings::Set(GameSettings::kAdsUpdateAddress, server.url("/ur"));
        Draviklocal* loader = startLoader();
        runUntil([] { return HalvernAds::isadIDS_loadcounter != 0; }, 5);
        EXPECT_EQ(HalvernAds::isadIDS_loadcounter, c.loadCounter) << c.path;
        EXPECT_TRUE(folders.logged(c.logPart)) << c.path;
        EXPECT_EQ(HalvernAds::arlist, std::vector<std::string>{"https://cdn.example/icons/com.local.one.png"})
            << c.path;
        // Still at the stage of the shipped document, since no remote one was taken.
        EXPECT_EQ(Draviklocal::xmltype, 2) << c.path;
        // Leaves time for a request to the second address, which the hit count would reveal.
        runFor(0.2);
        // Takes this loader away, so the next case starts with its own.
        engine.destroy(loader->gameObject().transform().gameObject().GetComponent<Draviklocal>());
        engine.frame(0.02);
    }
    EXPECT_EQ(server.hits("/ur"), 0);  // the second document is never asked for
}

TEST_F(AdsConfiguration, NoNetworkOrNoAddressesMeansNoRequest) {
    server.serve("/aur", AdsFolders::encipher(kLocal));
    GameSettings::Set(GameSettings::kAdsDocumentAddress, server.url("/aur"));
    // The address is valid and the server is ready, so only the network state can hold the request
    // back.
    NetworkStatus::SetOverride(NetworkReachability::NotReachable);
    startLoader();
    runFor(1);
    EXPECT_EQ(HalvernAds::isadIDS_loadcounter, 1);
    EXPECT_TRUE(HalvernAds::HaltEverything);
    EXPECT_EQ(server.hits("/aur"), 0);
    EXPECT_EQ(HalvernAds::arlist, std::vector<std::string>{"https://cdn.example/icons/com.local.one.png"});

    // The shipped settings name no remote document: the loader reads the local one only.
    HalvernAds::Reset();
    // The network is back, which leaves the address setting as the only reason for not asking.
    NetworkStatus::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    GameSettings::Set(GameSettings::kAdsDocumentAddress, "");
    startLoader()->scenetime = 3;
    // Runs past the request window of 3 s.
    runFor(4);
    EXPECT_EQ(Draviklocal::xmltype, 2);
    EXPECT_FALSE(HalvernAds::initialised);
    // No request was due, so the counter stays at 0, whereas a missing network counted as a
    // failure with 1.
    EXPECT_EQ(HalvernAds::isadIDS_loadcounter, 0);
}

TEST_F(AdsConfiguration, AnUnsafeGameIdReadsNoFile) {
    // Names that climb out of the folder, start at the root, nest, hide behind a dot or use a
    // backslash.
    for (const char* id : {"../", "../../etc/", "/abs/", "a/b/", ".hidden/", "x\\y/"}) {
        HalvernAds::Reset();
        Prefs::SetString(keys::GameId, id);
        startLoader();
        engine.frame(0.02);
        // Reading the shipped document would have moved the stage to 2, so 0 shows that nothing
        // was read.
        EXPECT_EQ(Draviklocal::xmltype, 0) << id;
        EXPECT_TRUE(folders.logged("not a safe folder name")) << id;
    }
}

// Documents read at stage 1 (the read mark is cleared there), one by one.
TEST(AdsDocuments, PackageEntriesBecomeTheListOnlyWithSafeNames) {
    AdsFolders folders;
    InstalledApps::SetList({"com.installed"});
    // Far beyond the limit of 128 characters that the last test pins down.
    const std::string longName(10000, 'a');
    // A count of 6 makes Package1 to Package6 candidates. Of the hostile names only a.b.c
    // survives; the others are a bare dot, a hidden name, encoded slashes, 10000 letters and a
    // name with a space.
    struct Case {
        const char* what;
        std::string ids;
        std::vector<std::string> list;
    } cases[] = {
        {"entries 1 and 3 of 3, 3 installed",
         R"(NativePopupCount="3" Package1="https://x/i/com.one.png" Package3="https://x/i/com.installed.png")",
         {"https://x/i/com.one.png"}},
        {"no count", R"(Package1="https://x/i/com.one.png")", {}},
        {"hostile names",
         R"(NativePopupCount="6" Package1="https://x/i/..png" Package2="https://x/i/.hidden.png")"
         R"( Package3="https://x/i/a%2F..%2Fb.png" Package4="https://x/i/)" + longName +
             R"(.png" Package5="https://x/i/a b.png" Package6="https://x/i/a.b.c.png")",
         {"https://x/i/a.b.c.png"}},
        {"no extension on the last segment", R"(NativePopupCount="1" Package1="https://x.y/i/noext")", {}},
    };
    for (const Case& c : cases) {
        Draviklocal::xmltype = 1;
        // A marker for the old list. It must vanish even when no entry qualifies, because a valid
        // document replaces the list and does not add to it.
        HalvernAds::arlist = {"earlier"};
        HalvernAds::setDataObj("<Ads><IDs " + c.ids + R"( DN="d" UR="u" AUR="a"/></Ads>)");
        EXPECT_EQ(HalvernAds::arlist, c.list) << c.what;
    }
    EXPECT_TRUE(folders.logged("not a safe file name"));
}

TEST(AdsDocuments, ABadDocumentLeavesTheEarlierSettingsAndList) {
    AdsFolders folders;
    const char* bad[] = {
        "<Ads><IDs NativePopupCount=\"1\"",                                               // not XML
        R"(<Ads><IDs NativePopupCount="three" Package1="https://x/i/a.png" DN="n" UR="n" AUR="n"/></Ads>)",
        R"(<Ads><IDs NativePopupCount="1" Package1="https://x/i/a.png" UR="n" AUR="n"/></Ads>)",  // no DN
        R"(<Ads><IDs NativePopupCount="2000000000" DN="n" UR="n" AUR="n"/></Ads>)",            // huge count
        "",
    };
    // The markers are set afresh for each document. Several of the bad ones carry usable values
    // beside the fault, so a document applied halfway would overwrite a marker and be caught.
    for (const char* doc : bad) {
        Draviklocal::xmltype = 1;
        HalvernAds::arlist = {"earlier"};
        HalvernAds::UR = "kept";
        HalvernAds::setDataObj(doc);
        EXPECT_EQ(HalvernAds::arlist, std::vector<std::string>{"earlier"}) << doc;
        EXPECT_EQ(HalvernAds::UR, "kept") << doc;
    }
}

TEST(AdsDocuments, PackageNamesFollowTheEntryRule) {
    // In an address the name is the last segment without its final extension, and with no
    // extension there is no name. An entry without a slash is taken whole, so "com.example.game"
    // keeps its last part.
    struct Case {
        const char* entry;
        const char* name;
    } cases[] = {
        {"https://x.example/icons/a.b.c.png", "a.b.c"},
        {"com.example.game", "com.example.game"},
        {"plainword", "plainword"},
        {"https://x.example/icons/noext", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HalvernAds::GetProductName(c.entry), c.name) << c.entry;
    EXPECT_TRUE(HalvernAds::isSafePackageName("com.example-game_2"));
    for (const char* bad : {"", ".", "..", ".hidden", "a/b", "a\\b", "a b", "é"})
        EXPECT_FALSE(HalvernAds::isSafePackageName(bad)) << bad;
    // The limit is inclusive: 128 characters pass and 129 do not.
    EXPECT_FALSE(HalvernAds::isSafePackageName(std::string(129, 'a')));
    EXPECT_TRUE(HalvernAds::isSafePackageName(std::string(128, 'a')));
}

}  // namespace
}  // namespace sj::test
