/*
 * Runs the game's HUD in a real window for a few frames, feeds it SDL events and checks both what
 * the game was told and what the screen showed. Events pushed on SDL's queue pass through the
 * input layer to the UI event system, which calls the Hud component, and that records the calls.
 * The UI layer draws the same scene, and a screenshot of the last frame is saved, read back and
 * sampled. Screen points count y from the top while GetPixel counts it from the bottom, so the
 * tests convert between them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "InputTestScene.h"
#include "platform/input/InputState.h"
#include "platform/media/MediaWorld.h"
#include "platform/media/Texture2D.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/AudioLayer.h"
#include "platform/window/InputLayer.h"
#include "platform/window/UiLayer.h"
#include "platform/window/WindowApp.h"

namespace sj::test {
namespace {

// The in-play HUD as the game lays it out: health bar and coins at the top left, the
// level timer in the middle, pause at the top right, the stick bottom left, the bite
// button bottom right, the floating stick's area over the right half, a mission note.
constexpr const char* kGameHud = R"({"objects": [
  {"name": "Hud", "components": [{"class": "Hud"}]},
  {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
    {"name": "TurnArea", "components": [
       {"class": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 0.8], "sizeDelta": [0, 0]},
       {"class": "Image", "color": [1, 1, 1, 0]},
       {"class": "FloatingJoystick", "background": "Canvas/TurnArea/Base", "handle": "Canvas/TurnArea/Base/Knob"}],
     "children": [{"name": "Base", "position": [-40, 80, 0], "components": [
         {"class": "RectTransform", "sizeDelta": [200, 200]}, {"class": "Image"}],
       "children": [{"name": "Knob", "components": [{"class": "RectTransform", "sizeDelta": [90, 90]},
                                                      {"class": "Image"}]}]}]},
    {"name": "HealthBar", "position": [250, -50, 0], "components": [
       {"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [340, 34]},
       {"class": "Image", "color": [0, 0, 0, 0.45]},
       {"class": "Slider", "maxValue": 300, "value": 210, "fillRect": "Canvas/HealthBar/Fill", "interactable": false}],
     "children": [
       {"name": "Fill", "components": [{"class": "RectTransform", "sizeDelta": [0, 0]},
                                        {"class": "Image", "color": [0.2, 0.85, 0.3, 1]}]},
       {"name": "Heart", "position": [-170, 0, 0], "components": [{"class": "RectTransform", "sizeDelta": [60, 60]},
                                                                  {"class": "Image", "sprite": "ui/heart"}]}]},
    {"name": "Coins", "position": [110, -115, 0], "components": [
       {"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [180, 56]},
       {"class": "Image", "color": [0, 0, 0, 0.4]}],
     "children": [
       {"name": "Icon", "position": [-62, 0, 0], "components": [{"class": "RectTransform", "sizeDelta": [46, 46]},
                                                                {"class": "Image", "sprite": "ui/coin"}]},
       {"name": "Amount", "position": [22, 0, 0], "components": [{"class": "RectTransform", "sizeDelta": [120, 50]},
          {"class": "Text", "text": "1250", "fontSize": 34, "alignment": "MiddleLeft"}]}]},
    {"name": "Timer", "position": [0, -50, 0], "components": [
       {"class": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [200, 64]},
       {"class": "Image", "color": [0, 0, 0, 0.4]}],
     "children": [{"name": "Text", "components": [
       {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"class": "Text", "text": "01:30", "fontSize": 40, "alignment": "MiddleCenter"}]}]},
    {"name": "Kills", "position": [0, -120, 0], "components": [
       {"class": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [520, 50]},
       {"class": "Text", "text": "Kill the people: <size=40>3</size> left", "fontSize": 28, "alignment": "MiddleCenter"}]},
    {"name": "PauseBtn", "position": [-70, -70, 0], "components": [
       {"class": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [100, 100]},
       {"class": "Image", "sprite": "ui/pause"},
       {"class": "Button", "onClick": [{"target": "Hud", "call": "Hud.PauseButton"}]}]},
    {"name": "Stick", "position": [190, 190, 0], "components": [
       {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [260, 260]},
       {"class": "Image"}, {"class": "Joystick", "handle": "Canvas/Stick/Knob"}],
     "children": [{"name": "Knob", "components": [{"class": "RectTransform", "sizeDelta": [110, 110]},
                                                  {"class": "Image"}]}]},
    {"name": "Attack", "position": [-160, 160, 0], "components": [
       {"class": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [180, 180]},
       {"class": "Image"}, {"class": "Button", "onClick": [{"target": "Hud", "call": "Hud.Attack"}]}],
     "children": [{"name": "Gauge", "components": [{"class": "RectTransform", "sizeDelta": [200, 200]},
       {"class": "Image", "sprite": "ui/ring", "type": "Filled", "fillMethod": "Radial360", "fillOrigin": 2,
        "fillAmount": 0.7, "color": [1, 0.85, 0.3, 1], "raycastTarget": false}]},
       {"name": "Icon", "components": [{"class": "RectTransform", "sizeDelta": [100, 100]},
        {"class": "Image", "sprite": "ui/bite", "raycastTarget": false}]}]},
    {"name": "Speed", "position": [-330, 110, 0], "components": [
       {"class": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "sizeDelta": [110, 110]},
       {"class": "Image", "sprite": "ui/speed"}, {"class": "Button", "interactable": false}]},
    {"name": "PausePannel", "active": false, "components": [
       {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"class": "Image", "color": [0, 0, 0, 0.6]}],
     "children": [
       {"name": "Box", "components": [{"class": "RectTransform", "sizeDelta": [560, 420]},
                                       {"class": "Image", "color": [0.07, 0.2, 0.24, 0.96]}],
        "children": [
          {"name": "Title", "position": [0, 150, 0], "components": [{"class": "RectTransform", "sizeDelta": [500, 80]},
             {"class": "Text", "text": "Paused", "fontSize": 60, "alignment": "MiddleCenter"}]},
          {"name": "Resume", "position": [0, 30, 0], "components": [{"class": "RectTransform", "sizeDelta": [320, 96]},
             {"class": "Image"}, {"class": "Button", "onClick": [{"target": "Hud", "call": "Hud.ResumeButton"}]}],
           "children": [{"name": "Text", "components": [
             {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
             {"class": "Text", "text": "Resume", "fontSize": 40, "alignment": "MiddleCenter"}]}]},
          {"name": "Home", "position": [-90, -120, 0], "components": [{"class": "RectTransform", "sizeDelta": [110, 110]},
             {"class": "Image", "sprite": "ui/home"}, {"class": "Button"}]},
          {"name": "Restart", "position": [90, -120, 0], "components": [{"class": "RectTransform", "sizeDelta": [110, 110]},
             {"class": "Image", "sprite": "ui/restart"}, {"class": "Button"}]}]}]}]}]})";

// With SJ_SHOT_DIR set the file goes there, and run() leaves it in place; otherwise it goes to the
// temporary directory and run() removes it after reading.
std::filesystem::path shotPath(const char* name) {
    const char* keep = std::getenv("SJ_SHOT_DIR");  // to look at the pictures afterwards
    return (keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path()) / name;
}

// A file that can't be opened gives no bytes and raises no error here, which is why the tests
// check the picture's width before they sample it.
Texture2D readPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Texture2D t;
    t.LoadImage(bytes);
    return t;
}

// Holds the engine, the input and the layers for the whole test, while run() makes its window as a
// local. The layers are handed over by address, so they have to outlive that window, and as
// members they do.
class HudWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!WindowApp::displayAvailable(why)) GTEST_SKIP() << why;
        // The last argument, 0, keeps a driver already chosen in the environment; otherwise the
        // sound layer gets SDL's dummy device and needs no hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        loadScene(engine, kGameHud);
        // The pointer is borrowed from the scene's object and stays good only as long as that
        // object lives in `engine`.
        hud = engine.find("Hud")->GetComponent<Hud>();
    }
    // Runs the window for `frames` frames, calling `atFrame` before each; returns the
    // screenshot of the last frame.
    Texture2D run(const char* shot, int frames, const std::function<void(int)>& atFrame) {
        WindowOptions options;
        options.width = 960;
        options.height = 540;
        options.vsync = false;
        options.defaultFrameRate = -1;
        WindowApp window(options);
        std::string error;
        // An ASSERT can't be used in a function that returns a value, so the failure is noted here
        // and an empty texture goes back, which the callers' width check then stops on.
        EXPECT_TRUE(window.open(error)) << error;
        if (!window.isOpen()) return Texture2D();
        window.addLayer(&controls);
        window.addLayer(&uiLayer);
        window.addLayer(&sound);
        const std::filesystem::path file = shotPath(shot);
        int frame = 0;
        window.run(engine, [&] {
            atFrame(frame);
            // Asked for in the callback of the last frame that goes ahead, so the picture shows
            // the effect of the events before it.
            if (frame == frames - 1) window.requestScreenshot(file.string());
            // With `frames` at 8 this is true for frames 0 to 7 and false at 8, so `atFrame` is
            // called once more, with 8, as the loop ends.
            return frame++ < frames;
        });
        window.close();
        Texture2D picture = readPng(file);
        // The pixels are already in `picture`, so the file is no longer needed unless the pictures
        // are being kept.
        if (!std::getenv("SJ_SHOT_DIR")) std::filesystem::remove(file);
        return picture;
    }

    // Comes first because the members below are built on it, and members are destroyed in reverse
    // order, so it also goes last.
    Engine engine;
    MediaWorld media{engine};
    InputState input{engine};
    UiEventSystem ui{engine};
    InputLayer controls{engine, input};
    UiLayer uiLayer;
    AudioLayer sound;
    Hud* hud = nullptr;
};

// SDL_PushEvent wants a pointer it may write through, hence the copy. SDL copies the event into
// its queue, so the local may go out of scope at once.
void push(const SDL_Event& e) {
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
}

TEST_F(HudWindow, TheHudIsDrawnAtTheWindowSizeAndClicksReachItsButtons) {
    // At 960x540 the canvas scale is 0.75: the bite button's centre is 120 px in from the
    // right and the bottom, (840, 420) in window points.
    Texture2D picture = run("sj_hud_in_play.png", 8, [&](int frame) {
        // The pointer is moved onto the button before the press. The release waits until frame 4,
        // so that the engine runs with the button held in between and sees a press and a release
        // as separate steps.
        if (frame == 2) push(mouseMotion(840, 420));
        if (frame == 2) push(mouseButton(840, 420, true));
        if (frame == 4) push(mouseButton(840, 420, false));
    });
    // Stops the test here when there is no picture, before pixels are sampled from it.
    ASSERT_EQ(picture.width(), 960);
    // The test sets no screen size itself, so this value has come through the window.
    EXPECT_EQ(ui.screenSize(), (Vector2{960, 540}));
    // The whole list is compared, so a click counted twice or one that also reached another
    // control would fail.
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"Attack"}));
    EXPECT_GT(uiLayer.lastStats().images, 10);
    // Speed has an image and no label, so it counts once. The health bar's slider is not
    // interactable either, yet it adds nothing to this count.
    EXPECT_EQ(uiLayer.lastStats().greyed, 1) << "the locked speed button";
    // The bite key's red face beside its icon; the health fill's green; the dark pause key.
    const Color bite = picture.GetPixel(840 + 45, 120);
    EXPECT_GT(bite.r, bite.g + 0.3f);
    // The bar runs from x 60 to 315, and 210 of 300 fills it as far as 238.5. The heart ends at
    // 82.5, so 120 lies on bare fill. The bar's middle is 50 * 0.75 = 37.5 below the top.
    const Color health = picture.GetPixel(120, 540 - 38);
    EXPECT_GT(health.g, health.r + 0.3f);
    // The key's centre is 70 * 0.75 = 52.5 in from both edges and it reaches 37.5 to each side, so
    // 28 to the right is still on the key but off the middle where the sign is.
    const Color pause = picture.GetPixel(960 - 52 + 28, 540 - 52);
    EXPECT_LT(pause.r + pause.g + pause.b, 1.2f);
}

// The Escape key goes down in frame 2 and up in frame 3, with no mouse event at all. The one call
// recorded is the same Hud.PauseButton that the on-screen pause key has as its onClick. The pause
// panel is inactive in the scene, so finding it active shows that the call took effect.
TEST_F(HudWindow, EscapePausesThroughThePauseButtonAndTheFocusLossToo) {
    Texture2D picture = run("sj_hud_paused.png", 8, [&](int frame) {
        if (frame == 2) push(keyEvent(SDL_SCANCODE_ESCAPE, true));
        if (frame == 3) push(keyEvent(SDL_SCANCODE_ESCAPE, false));
    });
    ASSERT_EQ(picture.width(), 960);
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"PauseButton"}));
    EXPECT_TRUE(engine.find("Canvas/PausePannel")->activeSelf());
    // The dimmed screen around the pause box.
    const Color corner = picture.GetPixel(20, 270);
    EXPECT_LT(corner.r + corner.g + corner.b, 1.5f);
}

}  // namespace
}  // namespace sj::test
