#include "platform/window/BrowserLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/stack.h>

#include <cstdint>
#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace sj {
namespace {

std::function<bool()>* g_frame = nullptr;
std::uintptr_t g_stackBelowCaller = 0;

// The call that starts the loop ends by a JavaScript exception, and while it unwinds,
// Emscripten's exception wrappers put the stack pointer back up into the frames of the
// functions that started it, which still hold the game's objects. From then on every call
// into the program (each frame, and the page's event and sound callbacks) must run below
// them: the stack pointer is moved there once the unwinding is over (Module.sjStackBelow,
// by the code that catches it) and at every frame, and left there.
EM_JS(void, sj_publish_stack_below, (std::uintptr_t stackPointer), { Module.sjStackBelow = stackPointer; });
EM_JS(void, sj_call_below_stack, (std::uintptr_t stackPointer, std::uintptr_t entry), {
    stackRestore(stackPointer);
    wasmTable.get(entry)();
});
// clang-format on

void runOneFrame() {
    try {
        if (!(*g_frame)()) emscripten_cancel_main_loop();
    } catch (const std::exception& e) {
        // Natively this would end the program with the message; in a page the loop stops
        // and the message goes to the console.
        Log::Error(std::string("the game stopped: ") + e.what());
        emscripten_cancel_main_loop();
    }
}

void browserFrame() {
    sj_call_below_stack(g_stackBelowCaller, reinterpret_cast<std::uintptr_t>(&runOneFrame));
}

}  // namespace

void runBrowserLoop(std::function<bool()> frame) {
    g_frame = new std::function<bool()>(std::move(frame));  // lives as long as the page
    g_stackBelowCaller = (emscripten_stack_get_current() - 4096) & ~std::uintptr_t{15};
    sj_publish_stack_below(g_stackBelowCaller);
    // 0: at the browser's display rate; 1: the call does not return (the loop stands in
    // for the rest of the caller).
    emscripten_set_main_loop(browserFrame, 0, 1);
    __builtin_unreachable();
}

}  // namespace sj
#endif  // __EMSCRIPTEN__
