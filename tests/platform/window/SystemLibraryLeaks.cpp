// The leak checker of the sanitizer builds sees a few blocks that the system's own
// libraries keep for the life of the process once a window has been open: D-Bus (SDL's
// screen-saver link), the X client libraries and Mesa's GL driver. They are not the
// game's to free. Mesa unloads its driver when the last context goes, which would leave
// those blocks without a library to name them by, so the driver is kept loaded.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libxcb.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n";
}

namespace {
struct KeepGlDriverLoaded {
    KeepGlDriverLoaded() {
        for (const char* driver : {"swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            if (dlopen(driver, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL)) break;
    }
} keepGlDriverLoaded;
}  // namespace
