/* A small SDL2 program built for the browser with the game's page, to check the page
 * without the whole game: the loading bar over a packed data file, a resizable window at
 * the device's pixels that follows the viewport and its turns, touches that arrive as SDL
 * finger events, sound that starts after the first tap, and a counter kept in the
 * browser's storage across reloads (the way the game keeps its saved keys). */
#include <SDL.h>
#include <emscripten.h>
#include <math.h>
#include <stdio.h>

static SDL_Window* window;
static SDL_Renderer* renderer;
static float marks[64][2];
static int markCount;
static double phase;

static void tone(void* user, Uint8* stream, int len) {
    (void)user;
    float* out = (float*)stream;
    for (int i = 0; i < len / (int)sizeof(float); ++i) {
        out[i] = 0.05f * (float)sin(phase);
        phase += 2 * M_PI * 440 / 48000;
    }
}

static void report_size(const char* why) {
    int w, h, dw, dh;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetRendererOutputSize(renderer, &dw, &dh);
    printf("window %dx%d drawable %dx%d (%s)\n", w, h, dw, dh, why);
}

static void frame(void) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION) {
            if (e.type == SDL_FINGERDOWN) printf("finger down %.3f %.3f\n", e.tfinger.x, e.tfinger.y);
            marks[markCount % 64][0] = e.tfinger.x;
            marks[markCount % 64][1] = e.tfinger.y;
            ++markCount;
        } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            report_size("resized");
        }
    }
    int dw, dh;
    SDL_GetRendererOutputSize(renderer, &dw, &dh);
    SDL_SetRenderDrawColor(renderer, 20, 60, 90, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 250, 60, 50, 255);
    for (int i = 0; i < markCount && i < 64; ++i) {
        SDL_Rect r = {(int)(marks[i][0] * dw) - 20, (int)(marks[i][1] * dh) - 20, 40, 40};
        SDL_RenderFillRect(renderer, &r);
    }
    SDL_RenderPresent(renderer);
}

EMSCRIPTEN_KEEPALIVE void counted(int visits) {
    printf("visits %d\n", visits);
}

int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        printf("SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    window = SDL_CreateWindow("check", 0, 0, 320, 240, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = SDL_CreateRenderer(window, -1, 0);
    report_size("start");
    SDL_AudioSpec want = {0}, have;
    want.freq = 48000;
    want.format = AUDIO_F32;
    want.channels = 1;
    want.samples = 1024;
    want.callback = tone;
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(NULL, 0, &want, &have, 0);
    if (dev) SDL_PauseAudioDevice(dev, 0);
    printf("audio %s\n", dev ? "open" : SDL_GetError());
    FILE* packed = fopen("/packed/blob.bin", "rb");
    long packedSize = -1;
    if (packed) {
        fseek(packed, 0, SEEK_END);
        packedSize = ftell(packed);
        fclose(packed);
    }
    printf("packed data %ld bytes\n", packedSize);
    /* The counter lives in a folder backed by the browser's storage: load, count, save. */
    EM_ASM({
        FS.mkdir('/data');
        FS.mount(IDBFS, {}, '/data');
        FS.syncfs(true, function (err) {
            var n = 0;
            try { n = parseInt(FS.readFile('/data/visits', {encoding: 'utf8'}), 10) || 0; } catch (e) {}
            n += 1;
            FS.writeFile('/data/visits', String(n));
            FS.syncfs(false, function (err2) { Module._counted(n); });
        });
    });
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
