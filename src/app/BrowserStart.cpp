#include "app/BrowserStart.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <iostream>

#include "app/Game.h"
#include "platform/store/SaveWriter.h"

namespace sj {
namespace {

Options* g_options = nullptr;  // the options the game starts with, once the storage is in

// clang-format off
EM_JS(int, sj_in_browser, (), { return typeof window !== 'undefined' ? 1 : 0; });

// Mounts the browser's storage on `dir` and reads it in, then calls the game's start.
EM_JS(void, sj_mount_storage_then_start, (const char* dir), {
    var path = UTF8ToString(dir);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function (error) {
        if (error) err('snapjaw: the saved progress could not be read from the browser storage: ' + error);
        try {
            Module['_sj_start_game']();
        } catch (e) {
            // The window's loop ends the call into the program by design (it goes on as
            // the browser's frame callback); every later call runs below the game's
            // objects that stay on the stack (platform/window/BrowserLoop.h).
            if (e !== 'unwind') throw e;
            if (Module.sjStackBelow) stackRestore(Module.sjStackBelow);
        }
    });
});

// Writes the data folder back to the browser's storage. Saves that come while a write is
// under way are folded into one more write when it ends.
EM_JS(void, sj_store_in_browser, (), {
    var state = Module.sjStorage || (Module.sjStorage = { busy: false, again: false });
    if (state.busy) { state.again = true; return; }
    state.busy = true;
    var write = function () {
        FS.syncfs(false, function (error) {
            if (error) err('snapjaw: the saved progress could not be written to the browser storage: ' + error);
            if (state.again) { state.again = false; write(); return; }
            state.busy = false;
            if (Module['onProgressStored']) Module['onProgressStored']();
        });
    };
    write();
});
// clang-format on

}  // namespace

bool startInBrowser(const Options& options) {
    if (!sj_in_browser()) return false;
    g_options = new Options(options);
    if (g_options->dataDir.empty()) g_options->dataDir = kBrowserDataDir;
    SaveWriter::setAfterWrite([] { sj_store_in_browser(); });
    sj_mount_storage_then_start(g_options->dataDir.c_str());
    return true;
}

}  // namespace sj

extern "C" EMSCRIPTEN_KEEPALIVE void sj_start_game() {
    int status = sj::runGame(*sj::g_options, std::cout, std::cerr);
    // Reached when the game ends without its window (a bad content folder, say).
    if (status != 0) std::cerr << "snapjaw: the game stopped (status " << status << ")\n";
}

#else
namespace sj {
bool startInBrowser(const Options&) { return false; }
}  // namespace sj
#endif  // __EMSCRIPTEN__
