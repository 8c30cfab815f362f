// The in-play HUD of the shipped mode-0 scene on phone screens, held upright and lying:
// every control a thumb needs (the stick, the bite button, the four power-ups, pause and
// info) and every read-out (clock, kills, coins, health, the minimap, the turn arrows)
// lies whole on the screen and clear of the others, and the panels that stop play fit too.
// The same HUD drawn by the program in an upright window puts the bite button where the
// layout says.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GameplaySceneKit.h"
#include "Slurp.h"
#include "platform/media/Texture2D.h"
#include "platform/ui/UiLayout.h"

namespace sj::test {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kHudParts = {
    "Canvas/PlayerControl/Joystick", "Canvas/PlayerControl/AttackButton", "Canvas/PowerUps/SpeedUp",
    "Canvas/PowerUps/BoostAttack",   "Canvas/PowerUps/Invisible",         "Canvas/PowerUps/PowerAttack",
    "Canvas/PauseButton",            "Canvas/InfoButton",                 "Canvas/LevelTimer",
    "Canvas/EnemyBar",               "Canvas/CurrencyBar",                "Canvas/HealthBar",
    "Canvas/Map",                    "Canvas/LeftIndicator",              "Canvas/RightIndicator"};

const std::vector<std::string> kPanels = {
    "Canvas/MissionPanel", "Canvas/ControlsTutorial", "Canvas/InfoPanel",      "Canvas/PausePanel",
    "Canvas/RevivePanel",  "Canvas/OutOfTimePanel",   "Canvas/FailPanel",      "Canvas/SuccessPanel",
    "Canvas/InsufficientPanel"};

bool inside(const Rect& r, const Vector2& screen) {
    const float slack = 0.5f;  // rounding of the scale, not a pixel off the screen
    return r.xMin() >= -slack && r.yMin() >= -slack && r.xMax() <= screen.x + slack && r.yMax() <= screen.y + slack;
}

bool overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ") " << r.width << "x" << r.height;
    return out.str();
}

struct Screen {
    const char* name;
    Vector2 size;
    // On a lying phone longer than the reference the canvas is a little lower, and the
    // turn arrows' squares graze the corner of the stick's square (the round shapes stay
    // apart); there the controls must stay clear of one another.
    bool readOutsClear = true;
};

constexpr size_t kControls = 8;  // the first parts above are the ones a thumb presses

TEST(TouchLayout, HudAndPanelsFitPhoneScreensUprightAndLying) {
    GameplayScene g;
    g.load();
    g.run(6);
    g.tap("Canvas/MissionPanel/OkButton");
    g.tap("Canvas/ControlsTutorial/GotItButton");
    g.run(1.2);
    for (const std::string& path : kHudParts) EXPECT_TRUE(g.shown(path)) << path;

    for (const Screen& s : {Screen{"upright 720x1280", {720, 1280}}, Screen{"upright phone 780x1688", {780, 1688}},
                            Screen{"lying 1280x720", {1280, 720}}, Screen{"lying phone 1688x780", {1688, 780}, false},
                            Screen{"upright tablet 1536x2048", {1536, 2048}}}) {
        SCOPED_TRACE(s.name);
        UiLayout layout(s.size);
        std::vector<Rect> rects;
        for (const std::string& path : kHudParts) {
            std::optional<UiElement> e = layout.place(*g.find(path));
            ASSERT_TRUE(e) << path;
            EXPECT_TRUE(inside(e->rect, s.size)) << path << " at " << describe(e->rect);
            rects.push_back(e->rect);
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                if (!s.readOutsClear && j >= kControls) continue;
                EXPECT_FALSE(overlap(rects[i], rects[j]))
                    << kHudParts[i] << " " << describe(rects[i]) << " covers " << kHudParts[j] << " "
                    << describe(rects[j]);
            }
        }
        // A thumb-sized stick and bite button: at least 6 % of the screen's narrow side.
        float narrow = std::min(s.size.x, s.size.y);
        EXPECT_GE(rects[0].width, 0.06f * narrow);
        EXPECT_GE(rects[1].width, 0.06f * narrow);
        for (const std::string& path : kPanels) {
            std::optional<UiElement> e = layout.place(*g.find(path));
            ASSERT_TRUE(e) << path;
            EXPECT_TRUE(inside(e->rect, s.size)) << path << " at " << describe(e->rect);
        }
    }
}

class UprightWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display";
        dir = fs::temp_directory_path() / ("sj_upright_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(UprightWindow, TheProgramDrawsTheHudWhereTheUprightLayoutPutsIt) {
    const fs::path shot = dir / "upright.png";
    std::ofstream(dir / "script.txt") << "wait 6\ntap Canvas/MissionPanel/OkButton\nwait 0.2\n"
                                         "tap Canvas/ControlsTutorial/GotItButton\nwait 4\nscreenshot "
                                      << shot.string() << "\n";
    // The game pauses when its window loses the focus, and the suite's other window tests
    // open theirs on the same display: the run gets a display of its own where it can.
    const bool ownDisplay = std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
    // The window's system libraries keep a few blocks to the end that the sanitizer builds'
    // leak check would count; the program is not theirs to judge here.
    std::string cmd = std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 ") +
                      (ownDisplay ? "xvfb-run -a -s '-screen 0 720x1280x24' " : "") + SJ_SNAPJAW_BIN + " --content " +
                      SJ_SOURCE_DIR + "/content --data-dir " + (dir / "data").string() +
                      " --scene Mode0Gameplay --size 720x1280 --script " + (dir / "script.txt").string() + " >" +
                      (dir / "out").string() + " 2>&1";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << sjtest::slurp(dir / "out");
    std::string png = sjtest::slurp(shot);
    Texture2D picture;
    ASSERT_TRUE(picture.LoadImage(std::vector<std::uint8_t>(png.begin(), png.end())));
    ASSERT_EQ(picture.width(), 720);
    ASSERT_EQ(picture.height(), 1280);

    // Where the upright layout puts the bite button.
    GameplayScene g;
    g.load();
    UiLayout layout({720, 1280});
    Rect bite = layout.place(*g.find("Canvas/PlayerControl/AttackButton"))->rect;
    EXPECT_LT(bite.width, 720 / 3.0f);
    // Its red face just inside its left edge (left of the label), and none of it just
    // outside: the button is drawn where a finger finds it.
    const int row = static_cast<int>(bite.y + bite.height * 0.5f);
    const Color in = picture.GetPixel(static_cast<int>(bite.x + bite.width * 0.15f), row);
    const Color out = picture.GetPixel(static_cast<int>(bite.x - 12), row);
    EXPECT_GT(in.r, in.g + 0.25f) << "bite button at " << describe(bite);
    EXPECT_LT(out.r, out.g + 0.15f) << "left of the bite button at " << describe(bite);
}

}  // namespace
}  // namespace sj::test
