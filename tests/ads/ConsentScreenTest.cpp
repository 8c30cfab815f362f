/*
 * Drives the consent scene in two ways: in-process, by calling the scene's operations and stepping
 * an Engine at 0.02 s a frame, and as the built game in a child process fed with a step script.
 * Consent is carried from one start to the next by the ConsentAd preference, which decides whether
 * the pages or the splash come first. The splash lasts eight seconds, so the waits are chosen to
 * land just before and just after that mark. Static state, such as the facade pointer and the kept
 * privacy text, survives an Engine and is cleared by hand wherever a new program start is
 * imitated.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "AdsTestKit.h"
#include "ads/AdsClasses.h"
#include "ads/HouseAdOverlay.h"
#include "ads/PrivacyTextGetter.h"
#include "ads/Privacy_PolicyUIText.h"
#include "ads/VelmoraAds.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiClasses.h"
#include "saved_state/SavedKeyNames.h"

namespace sj::test {
namespace {

namespace fs = std::filesystem;
const fs::path kContent = fs::path(SJ_SOURCE_DIR) / "content";

// The consent scene of the game on its own, followed by a stand-in first menu; the
// shipped files are copied so a test can take one away.
class ConsentScreen : public ::testing::Test {
protected:
    // The folders member is constructed before this runs, so the shipped settings are loaded on
    // top of those the kit has set. An empty string from LoadFile means success.
    void SetUp() override {
        registerUiClasses();
        registerAdsClasses();
        ASSERT_EQ(GameSettings::LoadFile(kContent / GameSettings::kFileName), "");
        fs::copy(kContent / "snapjaw", folders.assets() / "snapjaw", fs::copy_options::recursive);
        fs::copy(kContent / "ads", folders.assets() / "ads", fs::copy_options::recursive);
        // These statics outlive a test; left set, the next one would show the kept text instead of
        // reading its own copy of the file.
        Privacy_PolicyUIText::check = false;
        Privacy_PolicyUIText::result.clear();
    }
    // Each test's engine is a local and already destroyed here, so the static pointer must not
    // carry over into the next test.
    void TearDown() override { VelmoraAds::_instance = nullptr; }

    // One program start: a fresh engine, the consent scene first.
    std::unique_ptr<Engine> start() {
        auto engine = std::make_unique<Engine>();
        engine->scenes().addScene("AdsConsent", kContent / "scenes" / "AdsConsent.json");
        engine->scenes().addScene("FirstMenu", [](Engine& e, ObjectTree& t) {
            auto o = e.makeDetachedObject("Menu");
            t.roots.push_back(o.get());
            t.objects.push_back(std::move(o));
        });
        // Scenes are numbered in the order they were added, so 0 is the consent scene. An empty
        // string means it loaded.
        EXPECT_EQ(engine->scenes().loadNow(0), "");
        return engine;
    }
    // The small tolerance absorbs the rounding of repeated additions: 0.2 s gives ten frames,
    // where a sum just under 0.2 would otherwise add an eleventh and shift the time checks.
    static void frames(Engine& e, double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 0.02) e.frame(0.02);
    }
    // A path that is not found counts as inactive, so a false result alone does not prove that the
    // object exists.
    static bool active(Engine& e, const char* path) {
        GameObject* o = e.find(path);
        return o && o->activeInHierarchy();
    }
    static std::string scene(Engine& e) { return e.scenes().activeScene().name; }

    AdsFolders folders;
};

// Time runs from the confirm press, not from the scene's start: 7.9 s later the consent scene must
// still be active, and at 8.1 s the menu must be.
TEST_F(ConsentScreen, FirstStartAsksThenOpensTheFirstMenuEightSecondsAfterConsent) {
    auto e = start();
    frames(*e, 0.2);
    EXPECT_TRUE(active(*e, "Canvas/ConsentUnticked"));
    EXPECT_FALSE(active(*e, "Canvas/ConsentTicked"));
    EXPECT_FALSE(active(*e, "Canvas/UserSplash"));
    // The pages carry their pictures and the deciphered privacy text.
    EXPECT_EQ(e->find("Canvas/ConsentUnticked")->GetComponent<Image>()->sprite, "ads/shipped/ConsentS1.jpg");
    EXPECT_EQ(e->find("Canvas/ConsentTicked")->GetComponent<Image>()->sprite, "ads/shipped/ConsentS2.jpg");
    // rfind with position 0 can match at index 0 alone, which makes this a starts-with test.
    EXPECT_EQ(e->find("Canvas/ConsentTicked/PrivacyText")->GetComponent<Text>()->text.rfind("Privacy", 0), 0u);

    // The handler is reached by its position in the component list, so the count is pinned first;
    // a component added to the scene file shows up here. callOperation returns an empty string on
    // success.
    EXPECT_EQ(e->find("Consent")->components().size(), 2u);
    ASSERT_EQ(e->find("Consent")->components()[0]->callOperation("On_tickbutton", DataValue()), "");
    EXPECT_TRUE(active(*e, "Canvas/ConsentTicked"));
    EXPECT_FALSE(active(*e, "Canvas/ConsentUnticked"));
    ASSERT_EQ(e->find("Consent")->components()[0]->callOperation("On_Untickbutton", DataValue()), "");
    EXPECT_TRUE(active(*e, "Canvas/ConsentUnticked"));
    e->find("Consent")->components()[0]->callOperation("On_tickbutton", DataValue());
    e->find("Consent")->components()[0]->callOperation("On_consentokbutton", DataValue());
    EXPECT_EQ(Prefs::GetInt(keys::ConsentAd), 1);
    EXPECT_TRUE(active(*e, "Canvas/UserSplash"));
    EXPECT_FALSE(active(*e, "Canvas/ConsentTicked"));
    frames(*e, 7.9);
    EXPECT_EQ(scene(*e), "AdsConsent");
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(HouseAdOverlay::find(), nullptr);
    EXPECT_TRUE(HouseAdOverlay::find()->bannerShown());  // the splash's banner
    frames(*e, 0.2);
    EXPECT_EQ(scene(*e), "FirstMenu");
    EXPECT_FALSE(HouseAdOverlay::find()->bannerShown());  // left with its screen
    // The ad layer stays for the run: its facade and loader outlive the consent scene.
    EXPECT_NE(e->find("Ads"), nullptr);
}

// With consent stored, the eight seconds run from the scene's start: 0.2 + 7.7 = 7.9 s is still
// the splash, and 0.3 s more passes the mark even though consent was withdrawn in between.
TEST_F(ConsentScreen, ALaterStartSkipsThePagesAndWithdrawingBringsThemBack) {
    Prefs::SetInt(keys::ConsentAd, 1);
    {
        auto e = start();
        frames(*e, 0.2);
        EXPECT_FALSE(active(*e, "Canvas/ConsentUnticked"));
        EXPECT_FALSE(active(*e, "Canvas/ConsentTicked"));
        EXPECT_TRUE(active(*e, "Canvas/UserSplash"));
        EXPECT_EQ(e->find("Canvas/UserSplash")->GetComponent<Image>()->sprite, "ads/shipped/UserSplash.jpg");
        frames(*e, 7.7);
        EXPECT_EQ(scene(*e), "AdsConsent");
        // Withdrawn on the splash: this run still goes on, the next start asks again.
        e->find("Consent")->components()[0]->callOperation("On_withdraw", DataValue());
        EXPECT_EQ(Prefs::GetInt(keys::ConsentAd), 0);
        frames(*e, 0.3);
        EXPECT_EQ(scene(*e), "FirstMenu");
    }
    // The first engine ended with its block, so clearing the static pointer completes the picture
    // of a new process; the preferences stay, as they would on a device.
    VelmoraAds::_instance = nullptr;
    auto e = start();
    frames(*e, 0.2);
    EXPECT_TRUE(active(*e, "Canvas/ConsentUnticked"));
    // Ten seconds is well past the splash's eight, so a countdown started without consent would be
    // noticed.
    frames(*e, 10);
    EXPECT_EQ(scene(*e), "AdsConsent");  // no consent, no leaving
}

// In each case one shipped file is damaged and the whole path is then walked, from the first page
// through consent to the menu.
TEST_F(ConsentScreen, AMissingOrBrokenFileIsLoggedAndTheScreenStillWorks) {
    struct Case {
        const char* file;
        bool remove;  // else overwrite with bytes that are not a picture / not authentic
        const char* logPart;
    } cases[] = {
        {"ConsentS1.jpg", true, "filenotfound"},
        {"ConsentS2.jpg", false, "filenotfound"},
        {"UserContent.txt", false, "The privacy text was not read"},
    };
    for (const Case& c : cases) {
        // The folder is copied afresh, so the damage of one case does not reach the next.
        fs::remove_all(folders.assets() / "snapjaw");
        fs::copy(kContent / "snapjaw", folders.assets() / "snapjaw", fs::copy_options::recursive);
        const fs::path f = folders.assets() / "snapjaw" / c.file;
        if (c.remove) fs::remove(f);
        else std::ofstream(f, std::ios::binary | std::ios::trunc) << "U0pDMQ== not what it should be";
        folders.errors.clear();
        folders.infos.clear();
        // The previous case left the privacy text marked as read and ConsentAd at 1. Without these
        // resets the broken text file might not be opened, and the pages would be skipped.
        Privacy_PolicyUIText::check = false;
        Prefs::SetInt(keys::ConsentAd, 0);
        VelmoraAds::_instance = nullptr;
        auto e = start();
        frames(*e, 0.2);
        // Either log list will do, since the cases differ in what they report and not in a
        // promised level.
        EXPECT_TRUE(folders.logged(c.logPart, false) || folders.logged(c.logPart, true)) << c.file;
        EXPECT_TRUE(active(*e, "Canvas/ConsentUnticked")) << c.file;
        e->find("Consent")->components()[0]->callOperation("On_tickbutton", DataValue());
        e->find("Consent")->components()[0]->callOperation("On_consentokbutton", DataValue());
        frames(*e, 8.1);
        EXPECT_EQ(scene(*e), "FirstMenu") << c.file;
    }
}

// On another screen the text is read once per run and every later screen reuses it.
TEST_F(ConsentScreen, OtherScreensShowThePrivacyTextReadOncePerRun) {
    // The trailing slash makes the id a folder prefix, matching snapjaw/UserContent.txt, which is
    // deleted below.
    Prefs::SetString(keys::GameId, "snapjaw/");
    Engine engine;
    engine.scenes().addScene("Zero", [](Engine& e, ObjectTree& t) {
        auto o = e.makeDetachedObject("Zero");
        t.roots.push_back(o.get());
        t.objects.push_back(std::move(o));
    });
    engine.scenes().addScene("Menu", [](Engine& e, ObjectTree& t) {
        auto o = e.makeDetachedObject("Menu");
        auto* text = o->AddComponent<Text>();
        o->AddComponent<Privacy_PolicyUIText>()->privacyUI = {text};
        t.roots.push_back(o.get());
        t.objects.push_back(std::move(o));
    });
    ASSERT_EQ(engine.scenes().loadNow(1), "");
    engine.frame(0.02);
    const std::string text = engine.find("Menu")->GetComponent<Text>()->text;
    EXPECT_EQ(text.rfind("Privacy", 0), 0u);
    // The file goes away: the kept text is still shown on the next screen.
    fs::remove(folders.assets() / "snapjaw" / "UserContent.txt");
    // Loading the scene again runs its builder again and makes a new, empty Text, so equal text
    // can only have come from the kept copy.
    ASSERT_EQ(engine.scenes().loadNow(1), "");
    engine.frame(0.02);
    EXPECT_EQ(engine.find("Menu")->GetComponent<Text>()->text, text);
}

// The shipped build: the consent screen is the first scene and leads to the splash.
TEST(ConsentProgram, TheGameStartsOnTheConsentScreen) {
    const fs::path dir = fs::temp_directory_path() / ("sj_consent_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the steps are on disk before the
    // program starts. After the confirm tap the waits add up to 0.1 + 7.7 = 7.8 s, still on the
    // consent scene, and 0.4 s more brings 8.2 s, past the change.
    std::ofstream(dir / "steps.txt") << "wait 0.5\nexpect-scene AdsConsent\nexpect-active Canvas/ConsentUnticked true\n"
                                        "tap Canvas/ConsentUnticked/Tick\nwait 0.1\nexpect-active Canvas/ConsentTicked true\n"
                                        "tap Canvas/ConsentTicked/Confirm\nwait 0.1\nprint-key ConsentAd\nwait 7.7\n"
                                        "expect-scene AdsConsent\nwait 0.4\nexpect-scene Splash\n";
    // The same command serves both runs. Its shared data folder is what carries the stored consent
    // into the second one.
    std::string cmd = std::string(SJ_SNAPJAW_BIN) + " --headless --content " + kContent.string() + " --data-dir " +
                      (dir / "data").string() + " --script " + (dir / "steps.txt").string() + " >" +
                      (dir / "out").string() + " 2>" + (dir / "err").string();
    int raw = std::system(cmd.c_str());
    std::stringstream out, err;
    out << std::ifstream(dir / "out").rdbuf();
    err << std::ifstream(dir / "err").rdbuf();
    // std::system returns a wait status, not an exit code. A program ended by a signal counts as
    // -1, and the captured error output is printed on failure.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << err.str();
    EXPECT_NE(out.str().find("ConsentAd = 1"), std::string::npos) << out.str();

    // The next start of the same player: the splash only, then the same way on.
    std::ofstream(dir / "steps.txt", std::ios::trunc)
        << "wait 0.5\nexpect-scene AdsConsent\nexpect-active Canvas/ConsentUnticked false\n"
           "expect-active Canvas/ConsentTicked false\nexpect-active Canvas/UserSplash true\nwait 7.3\n"
           "expect-scene AdsConsent\nwait 0.4\nexpect-scene Splash\n";
    raw = std::system(cmd.c_str());
    std::stringstream err2;
    err2 << std::ifstream(dir / "err").rdbuf();
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << err2.str();
    fs::remove_all(dir);
}

TEST(ConsentProgram, ABadSettingsFileStopsTheGameNamingIt) {
    const fs::path dir = fs::temp_directory_path() / ("sj_settings_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The content is copied because the test overwrites settings.json, which must not happen in
    // the source tree.
    fs::copy(kContent, dir / "content", fs::copy_options::recursive);
    std::ofstream(dir / "content" / "settings.json", std::ios::trunc) << "{\"RateUsAddress\": [1]}";
    std::string cmd = std::string(SJ_SNAPJAW_BIN) + " --headless --seconds 1 --content " + (dir / "content").string() +
                      " --data-dir " + (dir / "data").string() + " 2>" + (dir / "err").string();
    int raw = std::system(cmd.c_str());
    std::stringstream err;
    err << std::ifstream(dir / "err").rdbuf();
    // The exit status has to be exactly 2, so a crash, which gives -1 here, does not pass for a
    // refused settings file.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
    EXPECT_NE(err.str().find("settings.json: setting \"RateUsAddress\""), std::string::npos) << err.str();
    fs::remove_all(dir);
}

// No frame is stepped: the text and the picture must both be in place when onloadprivacycontent
// returns.
TEST_F(ConsentScreen, APrivacyPanelLoadsTheTextAndTheSplashOnRequest) {
    Prefs::SetString(keys::GameId, "snapjaw/");
    Engine engine;
    GameObject* panel = engine.createObject("PrivacyPanel");
    auto* text = panel->AddComponent<Text>();
    GameObject* picture = engine.createObject("Splash", &panel->transform());
    auto* image = picture->AddComponent<Image>();
    // Switched off first, so that the enabled check below proves the call turned it on.
    image->SetEnabled(false);
    auto* getter = panel->AddComponent<PrivacyTextGetter>();
    getter->privacy_Content = text;
    getter->G_loadingsplash = image;
    getter->onloadprivacycontent();
    EXPECT_EQ(text->text.rfind("Privacy", 0), 0u);
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->sprite, "ads/shipped/UserSplash.jpg");
}

}  // namespace
}  // namespace sj::test
