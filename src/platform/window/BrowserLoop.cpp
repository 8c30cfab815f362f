#include "platform/window/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/stack.h>

#include <cstdint>

namespace sj {
namespace {

std::function<bool()>* g_frame = nullptr;
std::uintptr_t g_stackBelowCaller = 0;

// The browser calls the frame with its stack pointer back at the top, where the frames of
// the functions that started the loop still hold the game's objects: each frame is run
// with the stack pointer moved below them, and put back afterwards.
// clang-format off
EM_JS(void, sj_call_below_stack, (std::uintptr_t stackPointer, std::uintptr_t entry), {
    var saved = stackSave();
    stackRestore(stackPointer);
    try {
        wasmTable.get(entry)();
    } finally {
        stackRestore(saved);
    }
});
// clang-format on

void runOneFrame() {
    if (!(*g_frame)()) emscripten_cancel_main_loop();
}

void browserFrame() {
    sj_call_below_stack(g_stackBelowCaller, reinterpret_cast<std::uintptr_t>(&runOneFrame));
}

}  // namespace

void runBrowserLoop(std::function<bool()> frame) {
    g_frame = new std::function<bool()>(std::move(frame));  // lives as long as the page
    g_stackBelowCaller = (emscripten_stack_get_current() - 4096) & ~std::uintptr_t{15};
    // 0: at the browser's display rate; 1: the call does not return (the loop stands in
    // for the rest of the caller).
    emscripten_set_main_loop(browserFrame, 0, 1);
    __builtin_unreachable();
}

}  // namespace sj
#endif  // __EMSCRIPTEN__
