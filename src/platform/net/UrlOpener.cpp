/*
 * Checks an address and hands it to a program that opens it. Open runs IsOpenable first, then
 * passes the argument list, xdg-open and the address, to the launcher stored by SetLauncher, or to
 * launchDetached when none is stored. The stored launcher is shared state, read and written under
 * a mutex. A refused address or a failed start is logged and comes back as false.
 */
#include "platform/net/UrlOpener.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"

// POSIX leaves it to the program to declare this variable; posix_spawnp below passes it on as the
// child's environment.
extern char** environ;

namespace sj {
namespace {

std::mutex g_mutex;
UrlOpener::Launcher g_launcher;

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The address as it may be shown in a log line: control bytes as \xNN, at most 200 bytes.
std::string printable(std::string_view s) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < s.size() && i < 200; ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (s.size() > 200) out += "...";
    return out;
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view address) {
    size_t rest = 0;
    if (startsWithNoCase(address, "https://"))
        rest = 8;
    else if (startsWithNoCase(address, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= address.size() || address[rest] == '/') return false;  // no host
    for (char ch : address) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // refused as control characters.
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return false;  // spaces and control characters
    }
    return true;
}

bool UrlOpener::Open(std::string_view address) {
    if (!IsOpenable(address)) {
        Log::Error("Refusing to open the address '" + printable(address) +
                   "': only http and https addresses are opened");
        return false;
    }
    // The launcher is copied under the lock and called outside it, so a slow launcher holds nobody
    // up and one that calls SetLauncher does not deadlock.
    Launcher launcher;
    {
        std::lock_guard lock(g_mutex);
        launcher = g_launcher;
    }
    std::vector<std::string> argv{"xdg-open", std::string(address)};
    bool started = launcher ? launcher(argv) : launchDetached(argv);
    if (!started) Log::Error("Could not open the address '" + printable(address) + "'");
    return started;
}

void UrlOpener::SetLauncher(Launcher launcher) {
    std::lock_guard lock(g_mutex);
    g_launcher = std::move(launcher);
}

bool UrlOpener::launchDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
#ifdef __EMSCRIPTEN__
    // In a browser the page opens the address in a new tab (already checked to be http(s)).
    if (argv.size() < 2) return false;
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, argv[1].c_str());
    return true;
#endif
    // These pointers lead into argv's own strings, so argv must stay unchanged until the spawn
    // returns; the null entry marks the end of the list.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message is made from rc and not from
    // errno.
    int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        Log::Error("Could not start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    // The opener hands the address to the browser and ends; reap it so no zombie stays.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace sj
