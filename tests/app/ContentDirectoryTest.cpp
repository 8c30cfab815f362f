// The program finds its content without flags, wherever it was built or installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/ContentDirectory.h"

namespace sj {
namespace {

namespace fs = std::filesystem;

// Lays out invented source, install and user folders under one temporary root for the lookup to
// search. The process id in the root's name keeps test processes that run at the same time apart,
// and clearing it in SetUp removes what a run with the same id may have left.
class ContentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("sj_content_" + std::to_string(::getpid()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }
    // Makes a folder that the lookup accepts: a build.json is enough, even one whose scene list is
    // empty.
    fs::path content(const fs::path& dir) {
        fs::create_directories(dir);
        std::ofstream(dir / "build.json") << R"({"scenes": []})";
        return dir;
    }
    fs::path root;
};

TEST_F(ContentFolder, EveryKindOfBuildAndInstallFindsItsContent) {
    const fs::path source = content(root / "src" / "content");
    const fs::path installed = content(root / "prefix" / "share" / "snapjaw");
    const fs::path given = content(root / "mine");
    struct Case {
        const char* what;
        ContentSearch search;
        fs::path found;
    };
    // The search values are, in order, the command line folder, the environment's folder, the
    // program's path and the source tree's content folder. For the install, prefix/bin/snapjaw
    // leads to prefix/share/snapjaw, and that wins even when the source folder is given too.
    const Case cases[] = {
        {"a build inside the source tree", {{}, {}, root / "src" / "build" / "release" / "snapjaw", {}}, source},
        {"an install", {{}, {}, root / "prefix" / "bin" / "snapjaw", {}}, installed},
        {"a build elsewhere", {{}, {}, root / "elsewhere" / "snapjaw", source}, source},
        {"the command line first", {given, {}, root / "prefix" / "bin" / "snapjaw", source}, given},
        {"then the environment", {{}, given.string(), root / "prefix" / "bin" / "snapjaw", source}, given},
        {"an install before the source tree", {{}, {}, root / "prefix" / "bin" / "snapjaw", source}, installed},
    };
    for (const Case& c : cases) {
        ContentLookup found = findContentDirectory(c.search);
        EXPECT_EQ(found.error, "") << c.what;
        // Both sides are normalised first, so a result that goes through ".." or a symbolic link
        // still equals the plain path.
        EXPECT_EQ(fs::weakly_canonical(found.dir), fs::weakly_canonical(c.found)) << c.what;
    }
}

TEST_F(ContentFolder, AFolderWithoutTheBuildListIsNamedInTheError) {
    fs::create_directories(root / "empty");
    struct Case {
        ContentSearch search;
        std::string error;
    };
    // A folder that was named explicitly is reported together with where the name came from, the
    // command line or SNAPJAW_CONTENT. In the last case nothing was named and neither the
    // program's path nor the source folder exists, so the message tells the user which flag to
    // pass.
    const Case cases[] = {
        {{root / "empty", {}, {}, {}}, "content folder " + (root / "empty").string() + " has no build.json"},
        {{{}, (root / "empty").string(), {}, {}},
         "SNAPJAW_CONTENT folder " + (root / "empty").string() + " has no build.json"},
        {{{}, {}, root / "nowhere" / "snapjaw", root / "gone"}, "cannot find the content folder; pass --content DIR"},
    };
    for (const Case& c : cases) EXPECT_EQ(findContentDirectory(c.search).error, c.error);
}

}  // namespace
}  // namespace sj
