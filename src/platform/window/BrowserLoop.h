#pragma once
// A browser shows a page only between the calls it makes into the program: a game loop
// that never returns would freeze the tab. In the web build the window's loop hands each
// frame to the browser's own frame callback instead.
#include <functional>

namespace sj {

// Runs `frame` once per browser frame until it returns false (web build only). Never
// returns: the calling functions end here, their objects stay where they are in memory,
// and every frame runs on the stack below them, so references to them stay good.
[[noreturn]] void runBrowserLoop(std::function<bool()> frame);

}  // namespace sj
