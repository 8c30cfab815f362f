// Where the player's files go, and what happens when that place cannot be made.
#include "StoreTestSupport.h"
#include "platform/store/DataDirectory.h"

namespace sj {
namespace {

using test::TempDir;
using test::writeText;

TEST(DataDirectory, ChoosesOverrideThenXdgThenHome) {
    TempDir dir;
    // The cases keep bare pointers into these strings, so both must stay alive and unchanged until
    // the loop ends.
    const std::string xdg = (dir / "xdg").string();
    const std::string home = (dir / "home").string();
    struct Case {
        const char* what;
        std::filesystem::path overrideDir;
        const char* xdgDataHome;
        const char* home;
        std::filesystem::path expected;
    };
    // The override is used as it stands, while the other two get a "snapjaw" folder added, below
    // .local/share in the case of home. An unusable xdg value is no error: the choice just falls
    // through to home.
    const std::vector<Case> cases = {
        {"override wins", dir / "mine", xdg.c_str(), home.c_str(), dir / "mine"},
        {"xdg", {}, xdg.c_str(), home.c_str(), dir / "xdg" / "snapjaw"},
        {"relative xdg is ignored", {}, "relative/data", home.c_str(),
         dir / "home" / ".local" / "share" / "snapjaw"},
        {"empty xdg is ignored", {}, "", home.c_str(), dir / "home" / ".local" / "share" / "snapjaw"},
        {"no xdg", {}, nullptr, home.c_str(), dir / "home" / ".local" / "share" / "snapjaw"},
    };
    for (const auto& c : cases) {
        auto result = DataDirectory::resolve(c.overrideDir, c.xdgDataHome, c.home);
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.error;
        EXPECT_EQ(result.dir, c.expected) << c.what;
        // Nothing in the test makes these folders, so resolve has to create them, parents
        // included.
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.what;
    }
    EXPECT_EQ(DataDirectory::savedKeysFile(dir / "mine"), dir / "mine" / "saved-keys.json");
}

TEST(DataDirectory, ReportsWhyThereIsNone) {
    TempDir dir;
    auto nowhere = DataDirectory::resolve({}, nullptr, nullptr);
    EXPECT_FALSE(nowhere.ok());
    EXPECT_TRUE(nowhere.dir.empty());
    // A relative home is refused like a relative xdg, and with nothing left to try the result is
    // an error.
    EXPECT_FALSE(DataDirectory::resolve({}, "relative", "also-relative").ok());

    // A plain file in the path makes creating a folder below it fail, whatever rights the tests
    // run with.
    writeText(dir / "blocker", "a file where a folder should be");
    auto blocked = DataDirectory::resolve(dir / "blocker" / "data", nullptr, nullptr);
    EXPECT_FALSE(blocked.ok());
    EXPECT_NE(blocked.error.find("blocker"), std::string::npos) << blocked.error;
    auto isFile = DataDirectory::resolve(dir / "blocker", nullptr, nullptr);
    EXPECT_FALSE(isFile.ok());
}

}  // namespace
}  // namespace sj
