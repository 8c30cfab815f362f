/*
 * Tests where an application keeps its data and how the list of installed packages is read from
 * that folder. Both classes hold their settings in static state, so each test sets a path,
 * exercises it and resets at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "platform/net/AppPaths.h"
#include "platform/net/FileIO.h"
#include "platform/net/InstalledApps.h"

namespace sj::test {
namespace {

TEST(AppPaths, DefaultDataFolderFollowsTheDesktopRules) {
    // An absolute first argument wins. An empty or relative one is ignored in favour of
    // .local/share under the second, and with both empty a relative folder name remains. Trailing
    // slashes never double up.
    EXPECT_EQ(AppPaths::defaultPersistentPath("/data/home/", "/home/p"), "/data/home/snapjaw");
    EXPECT_EQ(AppPaths::defaultPersistentPath("relative", "/home/p"), "/home/p/.local/share/snapjaw");
    EXPECT_EQ(AppPaths::defaultPersistentPath("", "/home/p/"), "/home/p/.local/share/snapjaw");
    EXPECT_EQ(AppPaths::defaultPersistentPath("", ""), "snapjaw-data");
}

TEST(AppPaths, TheProgramSetsBothFoldersAndTheDataFolderIsMadeOnFirstUse) {
    TempDir dir;
    const std::string data = (dir.path() / "a" / "b").string();
    AppPaths::SetPersistentDataPath(data + "/");
    AppPaths::SetStreamingAssetsPath("content/");
    // Setting the path touches no disk. The getter below creates both missing levels, a and b, and
    // returns the path without its trailing slash.
    EXPECT_FALSE(std::filesystem::exists(data));
    EXPECT_EQ(AppPaths::PersistentDataPath(), data);
    EXPECT_TRUE(std::filesystem::is_directory(data));
    EXPECT_EQ(AppPaths::StreamingAssetsPath(), "content");
    AppPaths::Reset();
    EXPECT_EQ(AppPaths::StreamingAssetsPath(), ".");
}

TEST(InstalledApps, ReadsTheSettingsFileInTheDataFolder) {
    EXPECT_EQ(InstalledApps::parse("com.a.one\r\n\n  # a comment\n com.b.two # note\n#com.c\n"),
              (std::vector<std::string>{"com.a.one", "com.b.two"}));

    TempDir dir;
    AppPaths::SetPersistentDataPath(dir.path().string());
    InstalledApps::Reset();
    EXPECT_FALSE(InstalledApps::IsInstalled("com.a.one"));  // no settings file: nothing

    ASSERT_TRUE(FileIO::WriteAllText(dir.file(InstalledApps::kFileName), "com.a.one\ncom.b.two\n"));
    // The lookup above already ran without a file, so the list is reset to have the new file read.
    InstalledApps::Reset();
    EXPECT_TRUE(InstalledApps::IsInstalled("com.a.one"));
    EXPECT_TRUE(InstalledApps::IsInstalled("com.b.two"));
    EXPECT_FALSE(InstalledApps::IsInstalled("com.A.one"));  // package names are case-sensitive
    EXPECT_FALSE(InstalledApps::IsInstalled("com.a"));

    InstalledApps::SetList({"com.c.three"});
    EXPECT_FALSE(InstalledApps::IsInstalled("com.a.one"));
    EXPECT_TRUE(InstalledApps::IsInstalled("com.c.three"));
    EXPECT_FALSE(InstalledApps::LoadFile(dir.file("absent.txt")));
    EXPECT_TRUE(InstalledApps::IsInstalled("com.c.three"));  // a failed load keeps the list

    // The temporary folder vanishes with this test, so neither the list nor the path may outlive
    // it.
    InstalledApps::Reset();
    AppPaths::Reset();
}

}  // namespace
}  // namespace sj::test
