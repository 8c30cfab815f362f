#pragma once
// Starting the game in a browser page (web build only). The saved keys live in the
// browser's storage (IndexedDB), mounted on the data folder: it is read in before the game
// starts, and written back after every save, so a reload finds the progress again.
#include "app/CommandLine.h"

namespace sj {

// The data folder in the page's file system when the command line names none.
inline constexpr const char* kBrowserDataDir = "/data";

// True in a browser page: the game then starts later, once the storage is read (the
// caller returns from main at once). False elsewhere (node), where nothing is done.
bool startInBrowser(const Options& options);

}  // namespace sj
