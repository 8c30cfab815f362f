/* Loaded with LD_PRELOAD by bench/startup.sh into any build of the game, old or new, so
 * both are timed the same way: at the first frame the game shows (its first buffer swap)
 * it prints "first-frame-ms N", the milliseconds since SJ_PROBE_T0_NS (the wall-clock
 * nanoseconds at which the script launched it), and with SJ_PROBE_EXIT=1 it ends the
 * program right there. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Window SDL_Window;

void SDL_GL_SwapWindow(SDL_Window* window) {
    static void (*real)(SDL_Window*) = NULL;
    static int shown = 0;
    if (!real) *(void**)(&real) = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    if (real) real(window);
    if (shown) return;
    shown = 1;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char* t0 = getenv("SJ_PROBE_T0_NS");
    const long long start = t0 ? atoll(t0) : 0;
    const long long ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
    fprintf(stderr, "first-frame-ms %.1f\n", (double)(ns - start) / 1e6);
    fflush(stderr);
    const char* quit = getenv("SJ_PROBE_EXIT");
    if (quit && quit[0] == '1') _exit(0);
}
