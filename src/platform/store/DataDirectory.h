#pragma once
// Where the game keeps the player's files: the --data-dir folder when given, else
// $XDG_DATA_HOME/snapjaw, else $HOME/.local/share/snapjaw.
#include <filesystem>
#include <string>
#include <string_view>

namespace sj {

class DataDirectory {
public:
    // The saved-keys file inside the data directory.
    static constexpr std::string_view SavedKeysFileName = "saved-keys.json";

    struct Result {
        std::filesystem::path dir;  // set on success
        std::string error;          // why there is none, else empty
        bool ok() const { return error.empty(); }
    };

    // Resolves the folder from the override and the environment, and creates it.
    static Result resolve(const std::filesystem::path& overrideDir);
    // The same with the two variables given (null = unset), for tests.
    static Result resolve(const std::filesystem::path& overrideDir, const char* xdgDataHome,
                          const char* home);

    static std::filesystem::path savedKeysFile(const std::filesystem::path& dataDir);
};

}  // namespace sj
