#pragma once
// Opens an address (a store page, the privacy policy) in the desktop's browser. Only
// http and https addresses are opened; anything else (file:, javascript:, a bare word,
// an address with spaces or control characters) is refused with an error line, since
// the addresses come from settings and from documents fetched over the network.
//
// The address goes to the desktop's opener `xdg-open` as one argument of a started
// program, never through a shell, and the game does not wait for it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sj {

class UrlOpener {
public:
    // Starts a program from an argument list (argv[0] is looked up on PATH); true when
    // it was started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // True when the address was handed to the opener.
    static bool Open(std::string_view address);
    static bool IsOpenable(std::string_view address);

    // Replaces the program starter (tests); an empty function restores the default.
    static void SetLauncher(Launcher launcher);
    // The default starter: posix_spawnp without a shell, the child reaped in the background.
    static bool launchDetached(const std::vector<std::string>& argv);
};

}  // namespace sj
