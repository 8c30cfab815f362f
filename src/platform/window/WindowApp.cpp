#include "platform/window/WindowApp.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <ostream>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/media/Camera.h"
#include "platform/core/ScreenWake.h"
#include "platform/store/Prefs.h"
#include "platform/window/BrowserLoop.h"
#include "platform/window/FramePacer.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/window/GlHeaders.h"
#include "platform/window/MinimapView.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/UiFontTexture.h"
#include "platform/window/Screenshot.h"
#include "platform/window/WindowLayer.h"

namespace sj {
namespace {
using Clock = std::chrono::steady_clock;
double secondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}
void releaseDbusOnQuit();
}  // namespace

struct WindowApp::Impl : EngineSystem {
    WindowOptions options;
    std::ostream* statsOut = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    bool sdlStarted = false;
    bool imguiStarted = false;
    bool fontsOnGpu = false;
    bool settingsRead = false;  // readSettings() was called
    bool opened = false;        // open() finished: the layers were told
    UiFontTexture fontTexture;
    std::unique_ptr<SceneRenderer> renderer;
    BodyPoser poser;
    bool batching = true;
    std::vector<WindowLayer*> layers;
    std::vector<std::string> pendingShots;
    std::vector<std::string> shotErrors;
    int shotsWritten = 0;
    bool shotAtEndTaken = false;
    std::function<double()> frameLength;  // replays: the recorded length of each frame
    int windowW = 0, windowH = 0, drawableW = 0, drawableH = 0;
    bool isFullscreen = false;
    FrameStats stats;
    Clock::time_point openedAt{};
    double firstFrame = -1;
    std::string glInfo;
    Engine* engine = nullptr;
    RenderFigures emptyFigures;
    std::optional<MinimapFrame> minimap;
    unsigned mapTexture = 0;
    int mapAge = 0, mapPixels = 0;
    // The graphics setting as last read, and the automatic level while it is "auto".
    std::string qualityText = "\x01";  // never a saved word: the first read applies
    QualityChoice qualityChoice;
    AutoQuality autoQuality;
    QualityLevel qualityNow = QualityLevel::High;

    // Follows the saved setting (or the options' override) and, under auto, the frame
    // work measured so far; hands the level's settings to the renderer.
    // The saved choice is read again unless `fromPrefs` is false (while the saved keys may
    // be written on another thread).
    void applyQuality(bool fromPrefs = true) {
        const std::string text = !options.quality.empty() ? options.quality
                                 : fromPrefs              ? Prefs::GetString(kGraphicsQualityKey)
                                                          : qualityText;
        if (text != qualityText) {
            qualityText = text;
            const auto parsed = parseQuality(text);
            if (!parsed) Log::Error("graphics quality '" + text + "' is not low, medium, high or auto: using auto");
            qualityChoice = parsed.value_or(QualityChoice{});
            autoQuality = AutoQuality(qualityChoice.level);
        }
        const QualityLevel level = qualityChoice.automatic ? autoQuality.level() : qualityChoice.level;
        if (renderer) renderer->setQuality(QualitySettings::of(level));
        qualityNow = level;
    }
    void judgeQuality(double workSeconds, int targetRate) {
        if (!qualityChoice.automatic) return;
        if (autoQuality.add(workSeconds, targetRate))
            Log::Info(std::string("graphics quality auto: ") + autoQuality.reason());
    }

    void refreshSizes() {
        if (!window) return;
        SDL_GetWindowSize(window, &windowW, &windowH);
        SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
        if (drawableW > 0 && drawableH > 0) Camera::setScreenSize(drawableW, drawableH);
    }

    // The UI's font atlas, once the layers have loaded their faces: after the upload only
    // the GL texture is read, so the font files and the atlas pictures kept for a rebuild
    // (about 10 MB) are freed, before the scene's first frame asks for its own memory.
    void uploadFonts() {
        fontsOnGpu = true;
        fontTexture.upload();
    }

    // The picture of one frame: the scene, the layers' UI over it, then any screenshot.
    void drawPicture() {
        if (!window) return;
        const float seconds = engine ? static_cast<float>(engine->time().realtimeSinceStartup()) : 0.0f;
        if (!fontsOnGpu) uploadFonts();
        renderer->draw(drawableW, drawableH, seconds);
        drawMinimap();
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        for (WindowLayer* l : std::vector<WindowLayer*>(layers)) l->drawUi();
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        if (!pendingShots.empty()) {
            RgbImage image = readBackBuffer(drawableW, drawableH);
            for (const std::string& path : pendingShots) {
                std::string error;
                if (writePng(path, image, error)) {
                    ++shotsWritten;
                    Log::Info("screenshot written to " + path);
                } else {
                    shotErrors.push_back(error);
                    Log::Error(error);
                }
            }
            pendingShots.clear();
        }
    }

    // The HUD's map, at the size its picture has on the screen now; the UI lays it over
    // the map's panel.
    void drawMinimap() {
        const UiEventSystem* ui = UiEventSystem::current();
        minimap = engine && ui ? MinimapFrame::find(*engine, *ui) : std::nullopt;
        if (!minimap) return;
        const Rect picture = MinimapView::pictureIn(minimap->panel);
        const int pixels = static_cast<int>(std::lround(std::max(picture.width, picture.height)));
        // Square texture over the longer side; the UI shows the part its picture covers.
        const float across = minimap->viewSize * std::max(1.0f, picture.width > 0 ? picture.height / picture.width : 1.0f);
        // At low quality the map is redrawn every few frames: the ground under it barely
        // moves in a tenth of a second, and the HUD marks move every frame regardless.
        const int every = std::max(1, renderer->quality().mapEvery);
        if (mapTexture == 0 || ++mapAge >= every || pixels != mapPixels) {
            mapTexture = renderer->drawMap(minimap->centre, across, pixels);
            mapAge = 0;
            mapPixels = pixels;
        }
        minimap->picture = reinterpret_cast<void*>(static_cast<std::uintptr_t>(mapTexture));
        glViewport(0, 0, drawableW, drawableH);
    }

    // The engine's drawing step.
    void render() override {
        if (engine && options.seconds && !options.screenshotPath.empty() && !shotAtEndTaken &&
            engine->time().realtimeSinceStartup() + 1e-9 >= *options.seconds) {
            pendingShots.push_back(options.screenshotPath);
            shotAtEndTaken = true;
        }
        drawPicture();
    }
    void engineDestroyed() override { engine = nullptr; }
    void sceneWillUnload() override { autoQuality.rejudge(); }

    void setFullscreen(bool on) {
        if (!window) {
            options.fullscreen = on;
            return;
        }
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) isFullscreen = on;
        refreshSizes();
    }

    // Returns false when the window was asked to close.
    bool pollEvents() {
        bool keepGoing = true;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            ImGui_ImplSDL2_ProcessEvent(&e);
            if (e.type == SDL_QUIT) keepGoing = false;
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) keepGoing = false;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                    refreshSizes();
            }
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) setFullscreen(!isFullscreen);
            for (WindowLayer* l : std::vector<WindowLayer*>(layers)) l->handleEvent(e);
        }
        return keepGoing;
    }

    int frameRate(Engine& e) const {
        const int asked = e.time().targetFrameRate();
        if (asked > 0) return asked;
        if (options.defaultFrameRate < 0) return 0;
        if (options.defaultFrameRate > 0) return options.defaultFrameRate;
        SDL_DisplayMode mode;
        const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
        if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
            return mode.refresh_rate;
        return 60;
    }
};

WindowApp::WindowApp(WindowOptions options, std::ostream* statsOut) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->statsOut = statsOut;
}

WindowApp::~WindowApp() { close(); }

namespace {
// SDL keeps a D-Bus connection for the screen saver and input methods; it lets go of
// D-Bus's own memory at SDL_Quit only when asked. Nothing else of the game uses D-Bus.
void releaseDbusOnQuit() { SDL_SetHint("SDL_SHUTDOWN_DBUS_ON_QUIT", "1"); }

// The selection screens ask for the display to stay awake; elsewhere the desktop's screen
// saver may dim it as usual. Told to the desktop only when the wish changes.
void followScreenWake(bool& keptAwake) {
    bool want = ScreenWake::KeepAwake();
    if (want == keptAwake) return;
    if (want)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
    keptAwake = want;
}
}  // namespace

bool WindowApp::displayAvailable(std::string& why) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    releaseDbusOnQuit();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display: ") + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    SDL_Quit();
    if (name == "offscreen" || name == "dummy" || name.empty()) {
        why = "no display (SDL video driver '" + name + "')";
        return false;
    }
    return true;
}

void WindowApp::readSettings() {
    impl_->applyQuality();
    impl_->settingsRead = true;
}

bool WindowApp::open(std::string& error) {
    Impl& d = *impl_;
    if (d.opened) return true;
    if (!d.window && !prepare(error)) return false;
    d.refreshSizes();
    d.opened = true;
    for (WindowLayer* l : std::vector<WindowLayer*>(d.layers)) l->opened(*this);
    return true;
}

bool WindowApp::prepare(std::string& error) {
    Impl& d = *impl_;
    if (d.window) return true;
    d.openedAt = Clock::now();
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // SDL keeps the display awake by default; here that is the game's choice (ScreenWake).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    releaseDbusOnQuit();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    d.sdlStarted = true;
#ifdef __EMSCRIPTEN__
    // In a browser: WebGL 2, which SDL hands out as an OpenGL ES 3.0 context.
    constexpr const char* kWantedGl = "OpenGL ES 3.0";
    constexpr int kWantedMajor = 3, kWantedMinor = 0;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    constexpr const char* kWantedGl = "OpenGL 3.3";
    constexpr int kWantedMajor = 3, kWantedMinor = 3;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kWantedMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kWantedMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The 3D scene is drawn into a target with its own depth, and only its flat picture
    // and the UI reach the window: the window's own depth and stencil (4 bytes a pixel,
    // cleared by nobody) would be memory for nothing.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (d.options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    d.window = SDL_CreateWindow(d.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(64, d.options.width), std::max(64, d.options.height), flags);
    if (!d.window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        close();
        return false;
    }
    d.isFullscreen = d.options.fullscreen;
    d.gl = SDL_GL_CreateContext(d.window);
    if (!d.gl) {
        error = std::string("cannot create an ") + kWantedGl + " context: " + SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(d.window, d.gl);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    int major = 0, minor = 0;
    // OpenGL ES names itself "OpenGL ES 3.0 ..." where desktop OpenGL starts with the number.
    const char* number = version;
    if (version && std::strncmp(version, "OpenGL ES ", 10) == 0) number = version + 10;
    if (!version || std::sscanf(number, "%d.%d", &major, &minor) != 2 ||
        major * 10 + minor < kWantedMajor * 10 + kWantedMinor) {
        error = std::string(kWantedGl) + " is needed, the driver gives " + (version ? version : "none");
        close();
        return false;
    }
    d.glInfo = std::string(version) + ", " + (rendererName ? rendererName : "unknown renderer");
    Log::Info("OpenGL " + d.glInfo);
    if (d.options.vsync && SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    if (!d.options.vsync) SDL_GL_SetSwapInterval(0);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(d.window, d.gl);
#ifdef __EMSCRIPTEN__
    ImGui_ImplOpenGL3_Init("#version 300 es");
#else
    ImGui_ImplOpenGL3_Init("#version 330");
#endif
    d.imguiStarted = true;

    d.renderer = std::make_unique<SceneRenderer>();
    d.mapTexture = 0;
    if (d.poser) d.renderer->setBodyPoser(d.poser);
    d.renderer->setBatching(d.batching);
    // So that init() builds the programs of the look that is drawn first.
    d.applyQuality(!d.settingsRead);
    std::string shaderError;
    if (!d.renderer->init(shaderError)) {
        error = "cannot build the scene shaders: " + shaderError;
        close();
        return false;
    }
    return true;
}

bool WindowApp::isOpen() const { return impl_->opened; }

void WindowApp::close() {
    Impl& d = *impl_;
    if (d.window && d.gl) SDL_GL_MakeCurrent(d.window, d.gl);
    if (d.opened)
        for (WindowLayer* l : std::vector<WindowLayer*>(d.layers)) l->closing();
    d.opened = false;
    d.renderer.reset();
    if (d.imguiStarted) {
        d.fontTexture.release();
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        d.imguiStarted = false;
        d.fontsOnGpu = false;
    }
    if (d.gl) SDL_GL_DeleteContext(d.gl);
    d.gl = nullptr;
    if (d.window) SDL_DestroyWindow(d.window);
    d.window = nullptr;
    if (d.sdlStarted) SDL_Quit();
    d.sdlStarted = false;
}

void WindowApp::setFrameLength(std::function<double()> length) { impl_->frameLength = std::move(length); }

int WindowApp::run(Engine& engine, std::function<bool()> beforeFrame) {
    Impl& d = *impl_;
    if (!d.opened) {
        Log::Error("the window is not open");
        return 1;
    }
    d.engine = &engine;
    engine.addSystem(&d);
    FramePacer pacer;
    Clock::time_point previousStart{};
    std::clock_t previousCpu = 0;
    bool first = true;
    bool keptAwake = !SDL_IsScreenSaverEnabled();
    // One frame; false when the run is over.
    auto frame = [&]() -> bool {
        const Clock::time_point start = Clock::now();
        const std::clock_t cpu = std::clock();
        const double interval = first ? 1.0 / 60.0 : secondsBetween(previousStart, start);
        if (!d.pollEvents()) return false;
        for (WindowLayer* l : std::vector<WindowLayer*>(d.layers)) l->beginFrame();
        const bool goOn = !beforeFrame || beforeFrame();
        d.applyQuality();
        // A screenshot asked for by the step that just ran shows the game as that step left
        // it, also when it was the last step.
        if (!d.pendingShots.empty()) d.drawPicture();
        if (!goOn) return false;
        if (engine.quitRequested()) return false;
        if (d.options.seconds && engine.time().realtimeSinceStartup() + 1e-9 >= *d.options.seconds) return false;
        engine.frame(d.frameLength ? d.frameLength() : interval);
        if (!d.window) return false;
        followScreenWake(keptAwake);
        SDL_GL_SwapWindow(d.window);
        const Clock::time_point shown = Clock::now();
        if (d.firstFrame < 0) d.firstFrame = secondsBetween(d.openedAt, shown);
        // The first frame compiles shaders and uploads meshes: not a frame time.
        if (!first) {
            const RenderFigures& drawn = d.renderer->figures();
            d.stats.add(interval, secondsBetween(start, shown), drawn.drawCalls, drawn.instances,
                         drawn.shadowDrawCalls, static_cast<double>(cpu - previousCpu) / CLOCKS_PER_SEC);
            d.judgeQuality(secondsBetween(start, shown), d.frameRate(engine));
        }
        first = false;
        previousStart = start;
        previousCpu = cpu;
        pacer.setRate(d.frameRate(engine));
#ifndef __EMSCRIPTEN__
        pacer.wait(start);  // (in a browser the page's own frame callback paces the game)
#endif
        return true;
    };
    auto finish = [&]() -> int {
        // A screenshot of the frame the run stopped at, when no time was set to take it at.
        if (!d.options.screenshotPath.empty() && !d.shotAtEndTaken && d.window) {
            d.shotAtEndTaken = true;
            d.pendingShots.push_back(d.options.screenshotPath);
            d.drawPicture();
        }
        if (d.engine) engine.removeSystem(&d);
        d.engine = nullptr;
        if (d.options.frameStats && d.statsOut) d.stats.print(*d.statsOut, d.firstFrame);
        return d.shotErrors.empty() ? 0 : 1;
    };
#ifdef __EMSCRIPTEN__
    runBrowserLoop([&]() -> bool {
        if (frame()) return true;
        finish();
        return false;
    });
#else
    while (frame()) {
    }
    return finish();
#endif
}

void WindowApp::addLayer(WindowLayer* layer) {
    if (!layer || std::find(impl_->layers.begin(), impl_->layers.end(), layer) != impl_->layers.end()) return;
    impl_->layers.push_back(layer);
    if (impl_->opened) layer->opened(*this);
}

void WindowApp::removeLayer(WindowLayer* layer) {
    auto& l = impl_->layers;
    l.erase(std::remove(l.begin(), l.end(), layer), l.end());
}

void WindowApp::setBodyPoser(BodyPoser poser) {
    impl_->poser = poser;
    if (impl_->renderer) impl_->renderer->setBodyPoser(std::move(poser));
}

void WindowApp::setBatching(bool on) {
    impl_->batching = on;
    if (impl_->renderer) impl_->renderer->setBatching(on);
}

void WindowApp::requestScreenshot(std::string path) { impl_->pendingShots.push_back(std::move(path)); }
void WindowApp::screenshotNow(std::string path) {
    impl_->pendingShots.push_back(std::move(path));
    if (impl_->window) impl_->drawPicture();
}
int WindowApp::screenshotsWritten() const { return impl_->shotsWritten; }
const std::vector<std::string>& WindowApp::screenshotErrors() const { return impl_->shotErrors; }
int WindowApp::windowWidth() const { return impl_->windowW; }
int WindowApp::windowHeight() const { return impl_->windowH; }
int WindowApp::drawableWidth() const { return impl_->drawableW; }
int WindowApp::drawableHeight() const { return impl_->drawableH; }
float WindowApp::pixelScale() const {
    return impl_->windowW > 0 ? static_cast<float>(impl_->drawableW) / static_cast<float>(impl_->windowW) : 1.0f;
}
bool WindowApp::fullscreen() const { return impl_->window ? impl_->isFullscreen : impl_->options.fullscreen; }
void WindowApp::setFullscreen(bool on) { impl_->setFullscreen(on); }
QualityLevel WindowApp::quality() const { return impl_->qualityNow; }
const FrameStats& WindowApp::frameStats() const { return impl_->stats; }
double WindowApp::secondsToFirstFrame() const { return impl_->firstFrame; }
const MinimapFrame* WindowApp::minimap() const { return impl_->minimap ? &*impl_->minimap : nullptr; }
const RenderFigures& WindowApp::renderFigures() const {
    return impl_->renderer ? impl_->renderer->figures() : impl_->emptyFigures;
}
std::string WindowApp::glDescription() const { return impl_->glInfo; }
void* WindowApp::sdlWindow() const { return impl_->window; }
void* WindowApp::glContext() const { return impl_->gl; }

}  // namespace sj
