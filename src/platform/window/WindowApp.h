#pragma once
// The windowed program: an SDL2 window with an OpenGL 3.3 core context and Dear ImGui,
// driving the engine's frames in real time. Each frame: the window's events go to ImGui
// and to every layer, the layers' beginFrame runs, then `beforeFrame` (the script runner),
// then the engine's frame - whose drawing step draws the scene from the main camera,
// then the layers' ImGui UI on top, and takes any screenshot asked for - and finally the
// picture is shown and the loop sleeps to hold the frame rate the game asks for
// (TimeState::targetFrameRate; the display's rate when it asks for none).
//
//     WindowApp window(options);
//     std::string error;
//     if (!window.open(error)) { ...report error...; }
//     window.setBodyPoser(...);          // how animated bodies are posed (the game's art)
//     window.addLayer(&hud);             // UI, controls, sound
//     int status = window.run(engine, [&] { return script.tick(...) == Running; });
//
// Headless runs never create one. Nothing of SDL, GL or ImGui shows in this header.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/BodyPoser.h"
#include "platform/window/FrameStats.h"
#include "platform/window/GraphicsQuality.h"
#include "platform/window/WindowOptions.h"

namespace sj {

class Engine;
class WindowLayer;
struct MinimapFrame;
struct RenderFigures;

class WindowApp {
public:
    // Frame statistics (with --frame-stats) are printed on `statsOut` when run() ends.
    explicit WindowApp(WindowOptions options, std::ostream* statsOut = nullptr);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Opens the window, its GL context and ImGui. False, with `error` set (no display, no
    // OpenGL 3.3), leaves nothing open.
    bool open(std::string& error);
    // open() in two steps, so that a caller can load its scene on another thread while the
    // driver starts (a good part of the time to the first picture on a software renderer):
    //   readSettings()  the saved graphics quality, before that thread starts;
    //   prepare()       SDL, the window, the GL context, ImGui and the scene renderer,
    //                   touching nothing of the engine, the saved keys or the layers;
    //   open()          once the thread is done: the sizes the scene sees, layers opened.
    // prepare() reads the settings itself when readSettings() was not called.
    void readSettings();
    bool prepare(std::string& error);
    bool isOpen() const;
    // Closes everything (also done by the destructor).
    void close();

    // Runs frames until `beforeFrame` returns false, the window is closed, the engine asks
    // to quit, or the options' seconds of real game time have passed. Returns 0, or 1 when
    // a screenshot could not be written (each failure is also an error line in the log).
    int run(Engine& engine, std::function<bool()> beforeFrame = {});
    // When set, every frame lasts what `length` returns (asked after `beforeFrame`) instead
    // of the real time since the last one: a recorded run is played back as it was
    // recorded, at the pace the game asks for.
    void setFrameLength(std::function<double()> length);

    // Layers are called in the order added; they must outlive the window or be removed.
    void addLayer(WindowLayer* layer);
    void removeLayer(WindowLayer* layer);
    void setBodyPoser(BodyPoser poser);
    // Alike objects drawn with one instanced call each (on by default); off draws them
    // one by one, the same picture at more calls.
    void setBatching(bool on);

    // Writes a PNG of the game as it stands (the script command "screenshot FILE"): drawn
    // right after the script step that asked, before the next frame moves anything.
    void requestScreenshot(std::string path);
    // Draws the game as it stands at once and writes it to `path` (between frames, as a
    // script step does): later steps of the same frame are not in the picture.
    void screenshotNow(std::string path);
    int screenshotsWritten() const;
    const std::vector<std::string>& screenshotErrors() const;

    // Sizes: the window in screen points (mouse and touch coordinates) and the drawable
    // area in pixels (what the scene is drawn at; larger on high-density screens).
    int windowWidth() const;
    int windowHeight() const;
    int drawableWidth() const;
    int drawableHeight() const;
    float pixelScale() const;  // drawable pixels per window point
    bool fullscreen() const;
    void setFullscreen(bool on);

    // The graphics quality the scene is drawn at now: the options' choice, else the saved
    // "GraphicsQuality" key (read at every frame, so the settings screen takes effect at
    // once); with "auto", what the measured frame work has stepped down to.
    QualityLevel quality() const;

    const FrameStats& frameStats() const;
    // From the start of open() to the first picture shown; negative before it.
    double secondsToFirstFrame() const;
    const RenderFigures& renderFigures() const;
    // The HUD's map of the frame being drawn (its picture drawn already), or null when
    // the scene shows none.
    const MinimapFrame* minimap() const;
    // The GL version and renderer strings of the open context ("4.5 (Core Profile) Mesa ...").
    std::string glDescription() const;

    // For layers that need the SDL window or GL context (as void* to keep SDL out of here).
    void* sdlWindow() const;
    void* glContext() const;

    // Whether a window can be opened here at all: false, with the reason, when SDL finds no
    // display (tests skip then).
    static bool displayAvailable(std::string& why);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sj
