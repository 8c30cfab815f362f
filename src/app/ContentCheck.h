#pragma once
// `snapjaw --check-content`: reads and checks everything the content folder ships - the
// deployment settings, the asset list, the build list and every scene on it, every
// template file and the baked navigation meshes the scenes need - without playing any of
// it. Every fault is printed to `err` as "<file>: <place>: <what is wrong>"; the status
// is 2 when there is one, else 0 with a one-line summary on `out`.
#include <filesystem>
#include <iosfwd>

namespace sj {

int checkContent(const std::filesystem::path& contentDir, std::ostream& out, std::ostream& err);

}  // namespace sj
